#pragma once

#if KELDWYN_DEVELOPMENT

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::core {

// A frame-rate counter from the smoothed unscaled frame time.
class FPSDisplay : public eng::Component {
public:
    eng::Ref<eng::ui::Text> fpsText;
    float deltaTime = 0;

    void Update() override;
};

}  // namespace selvane::keldwyn::core

#endif
