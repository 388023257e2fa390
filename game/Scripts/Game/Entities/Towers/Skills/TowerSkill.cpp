/*
 * Counts game time towards the charge and guards the waiting flag, so repeated Activate or Cancel
 * calls raise no second event.
 */
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"

namespace selvane::keldwyn::core {

void TowerSkill::Activate() {
    if (isActivated) return;
    isActivated = true;
    OnActivated.Invoke();
}

void TowerSkill::Cancel() {
    if (!isActivated) return;
    isActivated = false;
    OnCancel.Invoke();
}

void TowerSkill::Update() {
    skillTime += GetWorld().DeltaTime();
}

}  // namespace selvane::keldwyn::core
