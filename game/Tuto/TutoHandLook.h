#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace selvane::keldwyn::ui {

// Moves a tap hint's hand by its animator's state: "Tap" presses and lifts, "Slide" drags it
// sideways, "Hold" presses and stays down.
class TutoHandLook : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::ui::RectTransform> hand;
    // Canvas units of the slide, either side of the rest place.
    float slideReach = 90;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec2 rest{0.0f};
};

}  // namespace selvane::keldwyn::ui
