/*
 * Turns an attack into a projectile aimed at a live target or, failing that, at the position
 * recorded when the attack began. OnAttackBegin stores both, so it has to run before
 * OnAttackStart, which picks the aim and hands it to CreateProjectile. Derived volleys reuse
 * CreateProjectile with the aim from FollowUpAim.
 */
#include "game/Scripts/Game/Entities/BattleMethods/RangeAttackMethod.h"

#include <cmath>

#include "engine/platform/Random.h"
#include "game/Scripts/Game/Entities/BattleMethods/Facing.h"
#include "game/Scripts/Game/Entities/Interfaces/IDetectable.h"
#include "game/Scripts/Game/Entities/Modules/Damage/DamageData.h"
#include "game/Scripts/Game/Projectiles/Projectile.h"

namespace selvane::keldwyn::core {

namespace {

// Uniform inside the unit ball.
glm::vec3 InsideUnitSphere(eng::Random& random) {
    // Rejection sampling: points of the cube outside the ball are drawn again, which keeps the
    // density even. About 52% of draws pass, so two tries are typical.
    for (;;) {
        const glm::vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void RangeAttackMethod::Awake() {
    entity = Get<IEntity>();
}

void RangeAttackMethod::OnAttackBegin(eng::Object* shotTarget, glm::vec3 targetPosition) {
    target = shotTarget;
    initTargetPosition = targetPosition;
    isAvailable = false;
    // The call is virtual, so a derived volley starts here too, and availability returns without
    // waiting for its delayed shots.
    if (!hasAnimation) {
        OnAttackStart();
        isAvailable = true;
    }
}

void RangeAttackMethod::OnAttackStart() {
    eng::Object* aimed = target.Get();
    if (!aimed || aimed->IsDestroying()) {
        CreateProjectile(AttackPoint(), initTargetPosition, nullptr);
        return;
    }
    glm::vec3 aim = aimed->Position();
    if (targetDetectionPoint) {
        if (const auto* detectable = aimed->Get<IDetectable>()) aim = detectable->GetDetectionPosition();
    }
    CreateProjectile(AttackPoint(), aim, aimed);
}

glm::vec3 RangeAttackMethod::FollowUpAim() const {
    const eng::Object* aimed = target.Get();
    // Unlike the first shot, this takes the object's own position even when targetDetectionPoint
    // is set.
    return aimed && !aimed->IsDestroying() ? aimed->Position() : initTargetPosition;
}

eng::Object* RangeAttackMethod::CreateProjectile(eng::Object& point, glm::vec3 aim, eng::Object* shotTarget) {
    eng::World& world = GetWorld();
    // `accuracy` is the scatter radius: 0 hits the aim exactly, 2 lands up to 2 units off.
    const glm::vec3 scattered = aim + InsideUnitSphere(eng::Random::Global()) * accuracy;
    const glm::vec3 from = point.Position();
    if (pfMuzzle) {
        const glm::vec3 toAim = scattered - from;
        const glm::quat rotation = muzzleTargetRotation ? LookRotation(toAim) : point.Rotation();
        eng::Object& muzzle = world.Instantiate(*pfMuzzle, &point, from, rotation);
        world.Destroy(muzzle, MuzzleDuration);
    }
    const DamageData damage = DamageUtils::GetDamageDataFromGO(&Owner());
    // The muzzle effect above has already been made, so it shows even without a projectile
    // template.
    if (!pfProjectile) return nullptr;
    eng::Object& made = world.Instantiate(*pfProjectile, nullptr, from, point.Rotation());
    if (auto* projectile = made.Get<Projectile>()) {
        const IEntity* self = entity.Get();
        projectile->Init(self ? self->GetTeam() : Team::None, damage, scattered, shotTarget,
                         targetDetectionPoint);
    }
    made.SetLocalScale(made.LocalScale() * Owner().LocalScale().x);
    return &made;
}

}  // namespace selvane::keldwyn::core
