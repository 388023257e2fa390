/*
 * Turns a change of the flag into one curtain trigger; the flag changes even without an animator.
 */
#include "game/Scripts/Canvas/MasterCanvas/MasterCanvas.h"

namespace selvane::keldwyn::ui {

void MasterCanvas::SetCloudsLoading(bool on) {
    if (on == cloudsLoading) return;
    cloudsLoading = on;
    if (CurtainAnimator* animator = cloudsLoadingAnimator.Get())
        animator->SetTrigger(on ? "OnClose" : "OnOpen");
}

}  // namespace selvane::keldwyn::ui
