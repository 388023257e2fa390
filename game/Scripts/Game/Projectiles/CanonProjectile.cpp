/*
 * Spins the ball's visual while it flies and replaces the ball with an explosion on impact. The
 * ball deals no damage itself: its damage data goes to the explosion, so without an explosion
 * template a hit only removes it.
 */
#include "game/Scripts/Game/Projectiles/CanonProjectile.h"

#include <glm/gtc/quaternion.hpp>

#include "game/Scripts/Game/Explosion/Explosion.h"

namespace selvane::keldwyn::core {

void CanonProjectile::Update() {
    if (auto* spinning = visual.Get()) {
        // Scaled by frame time: at 50 degrees per second, a 0.02 s frame turns the ball 1 degree
        // about its own x axis.
        const float degrees = roationSpeed * GetWorld().DeltaTime();
        spinning->SetLocalRotation(spinning->LocalRotation() *
                                   glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
    }
    if (Owner().Position().y < killHeight) GetWorld().Destroy(Owner());
}

void CanonProjectile::OnCollision(const eng::RaycastHit& hit) {
    if (pfExplosion) {
        eng::Object& made = GetWorld().Instantiate(*pfExplosion, nullptr, hit.point, glm::quat(1, 0, 0, 0));
        if (auto* explosion = made.Get<Explosion>()) explosion->SetDamageData(damageData);
    }
    GetWorld().Destroy(Owner());
}

}  // namespace selvane::keldwyn::core
