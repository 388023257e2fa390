#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

// The animated hand of a tap hint: it starts its animation each time it is shown.
class TutoClickIndicatorWidget : public eng::Component {
public:
    enum class EAnimation : int { Default = 0, Slide = 1, Hold = 2 };

    // Set in the template.
    eng::Ref<eng::Animator> animator;
    EAnimation startAnimation = EAnimation::Default;

    void OnEnable() override;
};
