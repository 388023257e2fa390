/*
 * Shows a star when the count reaches its rank and plays its effect on every enable; a count of 2
 * shows ranks 1 and 2.
 */
#include "game/Scripts/Canvas/GameScene/Victory/VictoryStar.h"

namespace selvane::keldwyn::ui {

void VictoryStar::SetStarCount(int starCount) {
    Owner().SetActive(starCount >= id);
}

void VictoryStar::OnEnable() {
    if (eng::ParticleSystem* effect = createPS.Get()) effect->Play();
}

}  // namespace selvane::keldwyn::ui
