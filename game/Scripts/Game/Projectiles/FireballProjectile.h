#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Game/Projectiles/Projectile.h"

namespace selvane::keldwyn::core {

// Bursts into an explosion (carrying the damage or not) and may leave a damage field behind.
class FireballProjectile : public Projectile {
public:
    static constexpr double AfterHitDuration = 5.0;

    eng::TemplateRef pfExplosion;
    bool hasExplosionDamage = false;
    eng::Ref<eng::ParticleSystem> ps;
    eng::TemplateRef pfDamageField;  // optional
    eng::Event<> OnCollisionEvent;

protected:
    void OnCollision(const eng::RaycastHit& hit) override;
};

}  // namespace selvane::keldwyn::core
