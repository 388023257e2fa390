#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// The single focused tower or construction point. Focusing comes with the towers' own work.
class TowerClickFocusHandler : public eng::Component {
public:
    static void ResetFocus() { currentFocusElement.Reset(); }

private:
    inline static eng::Ref<eng::Object> currentFocusElement;
};

}  // namespace selvane::keldwyn::core
