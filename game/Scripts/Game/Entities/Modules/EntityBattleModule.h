#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattle.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"
#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"
#include "game/Scripts/Game/Entities/Interfaces/IStats.h"

namespace selvane::keldwyn::core {

class TeamRoster;

// Picks the nearest valid enemy every CheckDuration, tests range and facing each frame, and
// launches attacks through the attack method at the entity's attack speed.
class EntityBattleModule : public eng::Component, public IBattle {
public:
    static constexpr float CheckDuration = 0.1f;

    bool targetStructure = false;
    bool targetEntity = false;
    bool targetStructureInPriorityOrder = false;
    bool isRange = true;
    bool canTargetThroughWall = true;
    bool canTargetEntityThroughInvisibleWall = true;
    bool canTargetNonDetectable = false;
    eng::LayerMask viewObstacleLayer;  // kept on the template, not read
    eng::Ref<eng::Object> pointOfView;
    std::vector<eng::Ref<eng::Object>> additionalPointOfViews;
    bool keepFocusOnSelectedTarget = false;
    bool hasRotationRequired = false;
    float rotationSpeed = 5;
    eng::Ref<eng::Object> rotationTarget;  // the module's own object when unset

    eng::Object* ClosestTarget() const { return closestTarget.Get(); }
    void SetClosestTarget(eng::Object* target) { closestTarget = target; }

    AttackOnTargetEvent& OnAttackOnTarget() override { return onAttackOnTarget; }
    eng::Object* GetTarget() const override { return ClosestTarget(); }
    bool HasAttackRange() const override { return hasRangeAttack; }

    glm::vec3 GetTargetPosition(const eng::Object& target) const;
    bool IsInAttackRange(const eng::Object* target) const;
    // The attack cadence; the only way the module launches an attack.
    void TryAttack(eng::Object* target);

    float LastAttackTime() const { return lastAttackTime; }
    float CheckTime() const { return checkTime; }

    void Awake() override;
    void Update() override;

private:
    // What a target search reads of this module, the same for every candidate.
    struct Seeker {
        Team team = Team::None;
        glm::vec3 position{0.0f};
        float minRange = 0;
        eng::Physics* physics = nullptr;
        const TeamRoster* roster = nullptr;
    };
    void ChooseTarget();
    eng::Object* ClosestValidTarget(eng::LayerMask mask) const;
    bool IsValidTarget(eng::Collider& collider, const Seeker& seeker) const;
    void TestAndAttack(glm::vec3 position);
    bool Faces(const eng::Object& target);
    eng::Object& PointOfView() const;
    eng::Object& RotatingPart() const;
    eng::LayerMask TargetMask() const;

    eng::Ref<eng::Object> closestTarget;
    eng::Ref<IEntity> entity;
    eng::Ref<IBattleMethod> battleMethod;
    eng::Ref<IStats> stats;
    bool hasRangeAttack = false;
    float lastAttackTime = 0;
    float checkTime = 0;
    AttackOnTargetEvent onAttackOnTarget;
};

}  // namespace selvane::keldwyn::core
