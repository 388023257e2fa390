/*
 * Sets the animator trigger that matches the chosen animation on each enable; Default sets none.
 */
#include "game/Tuto/TutoClickIndicatorWidget.h"

void TutoClickIndicatorWidget::OnEnable() {
    eng::Animator* hand = animator.Get();
    if (!hand) return;
    if (startAnimation == EAnimation::Hold) hand->SetTrigger("OnHold");
    if (startAnimation == EAnimation::Slide) hand->SetTrigger("OnSlide");
}
