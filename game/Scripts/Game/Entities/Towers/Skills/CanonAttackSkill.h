#pragma once

#include "game/Scripts/Game/Entities/Interfaces/IBattle.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TargetTowerSkill.h"

namespace selvane::keldwyn::core {

// The cannon's aimed shot: the tower's own attack fired at the tapped point. Its visual, wired in
// the template, takes OnAttackOnTarget and starts the attack as it does for the tower's own shots.
class CanonAttackSkill : public TargetTowerSkill, public IBattle {
public:
    AttackOnTargetEvent& OnAttackOnTarget() override { return onAttackOnTarget; }
    eng::Object* GetTarget() const override { return nullptr; }
    bool HasAttackRange() const override { return false; }

protected:
    // Only while the tower's attack method is free for a new attack.
    bool CanPlayTargetSkill() const override;
    void PlayTargetSkill(glm::vec3 position) override;

private:
    AttackOnTargetEvent onAttackOnTarget;
};

}  // namespace selvane::keldwyn::core
