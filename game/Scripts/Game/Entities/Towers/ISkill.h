#pragma once

#include "engine/core/Engine.h"
#include "game/GameData/Skills/SkillSO.h"

namespace selvane::keldwyn::core {

class TowerSkill;

// What the skill button drives on a tower.
class ISkill {
public:
    virtual ~ISkill() = default;
    // Raised when an aimed skill starts waiting for its target.
    virtual eng::Event<const SkillSO&>& OnSkillActive() = 0;
    virtual TowerSkill* GetSkill() const = 0;
    virtual void ActiveSkill(const SkillSO& skillSO) = 0;
    virtual void DisableSkill() = 0;
};

}  // namespace selvane::keldwyn::core
