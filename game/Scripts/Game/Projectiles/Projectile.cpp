/*
 * Carries a projectile from launch to its first valid hit. Init stores the shot, Start turns it
 * into a velocity, and each physics step may bend that velocity towards the target, faces the
 * object along it and probes ahead. Init must therefore come before Start, because the launch
 * reads the target position. What a hit does is left to OnCollision in the derived class.
 */
#include "game/Scripts/Game/Projectiles/Projectile.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/Scripts/Game/Entities/BattleMethods/Facing.h"
#include "game/Scripts/Game/Entities/Interfaces/IDetectable.h"
#include "game/Scripts/Game/Projectiles/ProjectileArc.h"

namespace selvane::keldwyn::core {

namespace {

constexpr float kSteerDegreesPerSecond = 50.0f;

// Turns `from` towards `to` (both unit vectors) by at most `maxRadians`.
glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN, hence
    // the clamp.
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) return to;
    glm::vec3 axis = glm::cross(from, to);
    // Opposite directions have a zero cross product and so no axis; any perpendicular serves,
    // taken from the y axis, or from the x axis when `from` is nearly vertical.
    if (glm::length(axis) < 1e-6f)
        axis = std::abs(from.y) < 0.99f ? glm::cross(from, glm::vec3(0, 1, 0))
                                        : glm::cross(from, glm::vec3(1, 0, 0));
    return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * from);
}

}  // namespace

void Projectile::Init(Team team_, const DamageData& damageData_, const glm::vec3& targetPosition_,
                      eng::Object* target_, bool targetDetectionPoint_) {
    team = team_;
    damageData = damageData_;
    targetPosition = targetPosition_;
    target = target_;
    targetDetectionPoint = targetDetectionPoint_;
}

void Projectile::Awake() {
    rb = Get<eng::Rigidbody>();
}

glm::vec3 Projectile::LaunchVelocity() const {
    const glm::vec3 start = Owner().Position();
    const eng::Rigidbody* body = rb.Get();
    const auto* physics = GetWorld().Find<eng::Physics>();
    // Gravity counts only if the body really feels it. With 0 the arc formulas have no finite
    // result and end in the straight shot.
    const float g = body && body->UseGravity() && physics ? std::abs(physics->Gravity().y) : 0.0f;
    switch (type) {
        case EType::SpeedTarget:
            return ProjectileArc::SpeedTarget(start, targetPosition, speed, g);
        case EType::HeightTarget:
            return ProjectileArc::HeightTarget(start, targetPosition, maxHeight, g, speed);
        case EType::Normal:
            break;
    }
    return ProjectileArc::Straight(start, targetPosition, speed);
}

void Projectile::Start() {
    if (auto* body = rb.Get()) body->SetVelocity(LaunchVelocity());
}

void Projectile::Update() {
    lifeTime += GetWorld().DeltaTime();
    // A derived class that overrides Update without calling this one has no time limit.
    if (lifeTime > LifeTimeDuration) GetWorld().Destroy(Owner());
}

void Projectile::Steer(eng::Rigidbody& body, float dt) {
    eng::Object* aimed = target.Get();
    // Once the target is gone, hidden or being destroyed, the projectile simply keeps its present
    // course.
    if (!aimed || !aimed->IsShown() || aimed->IsDestroying() || !hasTargetFollow) return;
    glm::vec3 aim = aimed->Position();
    if (targetDetectionPoint) {
        if (const auto* detectable = aimed->Get<IDetectable>()) aim = detectable->GetDetectionPosition();
    }
    const glm::vec3 velocity = body.Velocity();
    const float speed2 = glm::dot(velocity, velocity);
    const glm::vec3 toAim = aim - Owner().Position();
    if (speed2 <= 0.001f || glm::length(toAim) < 1e-6f) return;
    const float currentSpeed = std::sqrt(speed2);
    // The turn is capped per step: at 50 degrees per second, a 0.02 s step bends the path by at
    // most 1 degree.
    const glm::vec3 direction = RotateTowards(velocity / currentSpeed, glm::normalize(toAim),
                                              glm::radians(kSteerDegreesPerSecond) * dt);
    // Only the direction changes; the speed from before the turn is kept.
    body.SetVelocity(direction * currentSpeed);
}

void Projectile::FixedUpdate() {
    eng::Object& self = Owner();
    if (auto* body = rb.Get()) {
        // Below a speed of 0.1 the direction means little, so the last rotation stays.
        if (glm::dot(body->Velocity(), body->Velocity()) > 0.01f) {
            Steer(*body, GetWorld().DeltaTime());
            // Must precede the raycast, which looks along Forward and so needs the heading after
            // steering.
            self.SetRotation(LookRotation(glm::normalize(body->Velocity())));
        }
    }
    auto* physics = GetWorld().Find<eng::Physics>();
    if (!physics) return;
    for (const eng::RaycastHit& hit : physics->RaycastAll(self.Position(), self.Forward(), 1.0f, hitMask)) {
        // Skipping instead of stopping lets a hit behind a teammate still be found.
        if (!Counts(hit)) continue;
        // Switched off before the hit is handed on, so one projectile does not report a second hit
        // in a later step.
        SetEnabled(false);
        OnCollision(hit);
        return;
    }
}

bool Projectile::Counts(const eng::RaycastHit& hit) const {
    if (hasTeamCollision) return true;
    const auto* entity = hit.collider ? hit.collider->Owner().Get<IEntity>() : nullptr;
    // Objects without an IEntity, such as scenery, stop the projectile whatever its team.
    return entity == nullptr || entity->GetTeam() != team;
}

}  // namespace selvane::keldwyn::core
