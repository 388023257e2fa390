/*
 * When enabled, hands the star amount to each star, then raises one of two events: 3 is full, 2 is
 * not.
 */
#include "game/Scripts/Canvas/GameScene/Victory/VictoryStarManager.h"

namespace selvane::keldwyn::ui {

void VictoryStarManager::OnEnable() {
    for (const eng::Ref<VictoryStar>& star : stars)
        if (star) star->SetStarCount(starAmount);
    if (starAmount > 2)
        OnFullStarsEvent.Invoke();
    else
        OnNoFullStarsEvent.Invoke();
}

}  // namespace selvane::keldwyn::ui
