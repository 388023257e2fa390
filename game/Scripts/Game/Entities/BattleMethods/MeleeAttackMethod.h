/*
 * Declares a melee attack that keeps its availability and its attacking state in separate flags.
 * OnAttackBegin clears availability and OnAttackEnd restores it, so a caller must pair them. The
 * target and position given to OnAttackBegin are ignored here.
 */
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"
#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"

namespace selvane::keldwyn::core {

// While the damage window is open, each physics step sweeps a capsule and hits each enemy in
// it once per window.
class MeleeAttackMethod : public eng::Component, public IBattleMethod {
public:
    static constexpr float SweepRadius = 0.5f;

    eng::LayerMask characterLayer;
    eng::Ref<eng::Object> hitPoint1;
    eng::Ref<eng::Object> hitPoint2;
    eng::Ref<eng::Object> effectReferencePoint;

    void OnAttackStart() override;
    void OnAttackStop() override;
    void OnAttackBegin(eng::Object*, glm::vec3) override { isAvailable = false; }
    void OnAttackEnd() override { isAvailable = true; }
    bool IsAvailable() const override { return isAvailable; }
    bool IsAttacking() const { return isAttacking; }

    void Awake() override;
    // Enabling restores availability, so an attack cut off before its OnAttackEnd does not leave
    // the method unavailable once it is enabled again.
    void OnEnable() override { isAvailable = true; }
    void FixedUpdate() override;

private:
    void Hit(eng::Object& victim);

    eng::Ref<IEntity> entity;
    std::vector<eng::InstanceId> targetIdList;
    bool isAttacking = false;
    bool isAvailable = true;
};

}  // namespace selvane::keldwyn::core
