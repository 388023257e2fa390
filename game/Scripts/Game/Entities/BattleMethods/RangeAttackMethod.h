#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"
#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"

namespace selvane::keldwyn::core {

// Fires one projectile from its attack point, with a muzzle effect, when the attack starts
// (at once inside OnAttackBegin when there is no animation to say so).
class RangeAttackMethod : public eng::Component, public IBattleMethod {
public:
    static constexpr double MuzzleDuration = 5.0;

    eng::Ref<eng::Object> attackPoint;
    eng::TemplateRef pfMuzzle;  // optional
    eng::TemplateRef pfProjectile;
    float accuracy = 0;
    bool targetDetectionPoint = true;
    bool muzzleTargetRotation = true;
    bool hasAnimation = true;

    void OnAttackStart() override;
    void OnAttackStop() override {}
    void OnAttackBegin(eng::Object* target, glm::vec3 targetPosition) override;
    void OnAttackEnd() override { isAvailable = true; }
    bool IsAvailable() const override { return isAvailable; }

    void Awake() override;
    void OnEnable() override { isAvailable = true; }

    // One shot from `point` at `aim`, scattered by `accuracy`; returns the projectile's object.
    eng::Object* CreateProjectile(eng::Object& point, glm::vec3 aim, eng::Object* shotTarget);

protected:
    // T of the follow-up shots: the target's position while it exists, else the launch position.
    glm::vec3 FollowUpAim() const;
    eng::Object& AttackPoint() const { return attackPoint ? *attackPoint : Owner(); }

    eng::Ref<IEntity> entity;
    bool isAvailable = true;
    glm::vec3 initTargetPosition{0.0f};
    eng::Ref<eng::Object> target;
};

}  // namespace selvane::keldwyn::core
