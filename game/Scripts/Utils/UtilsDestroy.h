#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Removes its object after a delay of game time from its first frame, or when it is hidden.
class UtilsDestroy : public eng::Component {
public:
    bool destroyOnDisable = false;
    float destroyAfterDelay = 0;

    void Start() override;
    void OnDisable() override;

    // Public so that animations and scene events can call it.
    void AutoDestroy();

private:
    eng::Routine DestroyLater();
};

}  // namespace selvane::keldwyn::core
