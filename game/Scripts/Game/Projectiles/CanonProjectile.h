#pragma once

#include "game/Scripts/Game/Projectiles/Projectile.h"

namespace selvane::keldwyn::core {

// A spinning ball with no lifetime: it explodes where it hits, or is dropped once it falls
// below the level.
class CanonProjectile : public Projectile {
public:
    eng::TemplateRef pfExplosion;
    float roationSpeed = 50;  // degrees per second
    eng::Ref<eng::Object> visual;
    // Below this height the ball has missed everything and is removed.
    float killHeight = -50;

    // Spins the ball; takes the place of the lifetime count.
    void Update() override;

protected:
    void OnCollision(const eng::RaycastHit& hit) override;
};

}  // namespace selvane::keldwyn::core
