/*
 * Sets the page's alpha and the health bar's colour anew from the animator's state in each
 * LateUpdate, so leaving a state restores the normal look.
 */
#include "game/Scripts/Canvas/GameScene/Game/GamePageLook.h"

namespace selvane::keldwyn::ui {

void GamePageLook::LateUpdate() {
    if (!animator) return;
    if (group) group->alpha = animator->IsInState("Disabled") ? 0.6f : 1.0f;
    if (healthFill)
        healthFill->color = animator->IsInState("Hit") ? glm::vec4(1, 0.25f, 0.2f, 1) : healthColour;
}

}  // namespace selvane::keldwyn::ui
