#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderLists.h"

namespace eng {

// A soft dark disc on the ground under its object, pushed a little away from the light. The window
// draws every one of them in a single call.
class BlobShadow : public Component {
public:
    void OnEnable() override { RenderLists::Join(*this); }
    void OnDisable() override { RenderLists::Leave(*this); }

    float radius = 0.6f;     // world units
    float strength = 0.45f;  // how dark its middle is, 0 to 1
    float groundY = 0;       // the height it lies at, in world space
};

}  // namespace eng
