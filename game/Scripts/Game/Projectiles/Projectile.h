#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"
#include "game/Scripts/Game/Entities/Modules/Damage/DamageData.h"

namespace selvane::keldwyn::core {

// A physics projectile: launched at its first frame, it casts a short ray ahead each physics
// step and hands the first hit that counts to its kind.
class Projectile : public eng::Component, public IEntity {
public:
    enum class EType : int { Normal = 0, SpeedTarget = 1, HeightTarget = 2 };
    static constexpr float LifeTimeDuration = 10.0f;

    float speed = 10;
    eng::LayerMask hitMask;
    EType type = EType::Normal;
    float maxHeight = 2;
    bool hasTeamCollision = false;
    bool hasTargetFollow = false;

    void Init(Team team, const DamageData& damageData, const glm::vec3& targetPosition, eng::Object* target,
              bool targetDetectionPoint);

    eng::InstanceId GetInstanceId() const override { return Owner().Id(); }
    Team GetTeam() const override { return team; }
    const DamageData& GetDamageData() const { return damageData; }
    const glm::vec3& TargetPosition() const { return targetPosition; }
    float LifeTime() const { return lifeTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The launch velocity for this kind, from the current position to the aim.
    glm::vec3 LaunchVelocity() const;

protected:
    virtual void OnCollision(const eng::RaycastHit& hit) = 0;
    eng::Rigidbody* Body() const { return rb.Get(); }

    Team team = Team::None;
    DamageData damageData;
    float lifeTime = 0;
    glm::vec3 targetPosition{0.0f};
    eng::Ref<eng::Object> target;
    bool targetDetectionPoint = false;

private:
    bool Counts(const eng::RaycastHit& hit) const;
    void Steer(eng::Rigidbody& body, float dt);

    eng::Ref<eng::Rigidbody> rb;
};

}  // namespace selvane::keldwyn::core
