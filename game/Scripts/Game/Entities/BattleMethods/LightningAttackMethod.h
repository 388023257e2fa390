#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"

namespace selvane::keldwyn::core {

// Draws a bolt from its start point to the target at every OnAttackBegin. The attacker's damage
// record reaches the target once per attack, as the first bolt of that attack strikes.
class LightningAttackMethod : public eng::Component, public IBattleMethod {
public:
    eng::TemplateRef pfLightning;
    eng::Ref<eng::Object> lightningStartPosition;

    void OnAttackStart() override {}
    void OnAttackStop() override {}
    void OnAttackBegin(eng::Object* target, glm::vec3 targetPosition) override;
    void OnAttackEnd() override {}
    bool IsAvailable() const override { return true; }

private:
    void Strike(eng::Object& target);

    // The targeting module and the visual both begin each attack, in the same frame.
    std::int64_t lastStrikeFrame = -1;
    eng::InstanceId lastStrikeTarget = 0;
};

}  // namespace selvane::keldwyn::core
