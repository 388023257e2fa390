/*
 * Raises the attack event with a null target and the tapped point, provided the object's battle
 * method exists and reports itself available.
 */
#include "game/Scripts/Game/Entities/Towers/Skills/CanonAttackSkill.h"

#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"

namespace selvane::keldwyn::core {

bool CanonAttackSkill::CanPlayTargetSkill() const {
    const IBattleMethod* method = Get<IBattleMethod>();
    return method && method->IsAvailable();
}

void CanonAttackSkill::PlayTargetSkill(glm::vec3 position) {
    if (CanPlayTargetSkill()) onAttackOnTarget.Invoke(nullptr, position);
}

}  // namespace selvane::keldwyn::core
