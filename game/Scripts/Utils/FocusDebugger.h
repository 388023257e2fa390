#pragma once

#if KELDWYN_DEVELOPMENT

#include "engine/core/Engine.h"
#include "engine/render/PostProcess.h"

namespace selvane::keldwyn::core {

// A development tool for the depth of field of a volume: the focus follows what a ray straight
// ahead of the object hits (or drifts out to 100 units), the input axes move the object and the
// scroll wheel the main camera's lens.
class FocusDebugger : public eng::Component {
public:
    static constexpr float RayLength = 100;
    static constexpr float MoveSpeed = 20;    // units per second
    static constexpr float ZoomSpeed = -200;  // lens size per wheel step and second

    eng::Ref<eng::PostProcessVolume> volume;

    float FocusDistance() const { return focusDistance; }

    void Start() override;
    void Update() override;

private:
    eng::DepthOfField* depthOfField = nullptr;
    float focusDistance = 0;
};

}  // namespace selvane::keldwyn::core

#endif
