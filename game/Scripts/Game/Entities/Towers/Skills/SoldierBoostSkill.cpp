#include "game/Scripts/Game/Entities/Towers/Skills/SoldierBoostSkill.h"

#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

void SoldierBoostSkill::Activate() {
    if (!HasSkillUnlocked()) return;
    if (const ::GameManager* match = ::GameManager::Instance()) {
        if (const HumanPlayerManager* human = match->HumanPlayer()) {
            // A copy, so that nothing a boost sets off can change the list under the loop.
            const auto soldiers = human->GetSoldiers();
            for (const auto& soldier : soldiers)
                if (SoldierController* s = soldier.Get()) s->ActiveSpeedBoost();
        }
    }
    SpendCharge();
    OnSkillActivatedEvent.Invoke();
    PlayHaptic(GetWorld(), eng::HapticPreset::Success);
}

}  // namespace selvane::keldwyn::core
