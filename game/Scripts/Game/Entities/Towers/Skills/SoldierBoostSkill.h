#pragma once

#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"

namespace selvane::keldwyn::core {

// The instant skill: every soldier of the human side alive at that moment gets the speed boost.
class SoldierBoostSkill : public TowerSkill {
public:
    // Bound in the template (the tower's horn and its effect).
    eng::Event<> OnSkillActivatedEvent;

    // Fires at once when charged; an uncharged skill does nothing.
    void Activate() override;
};

}  // namespace selvane::keldwyn::core
