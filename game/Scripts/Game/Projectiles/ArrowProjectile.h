#pragma once

#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Projectiles/Projectile.h"

namespace selvane::keldwyn::core {

class ArrowVisual;

// Hurts what it hits, then sticks: in an entity's stick point, in scenery for 60 s, or not at
// all on a structure without one.
class ArrowProjectile : public Projectile {
public:
    static constexpr double StuckInSceneryDuration = 60.0;

    eng::Ref<ArrowVisual> arrowVisual;
    eng::Ref<eng::TrailRenderer> trail;

protected:
    void OnCollision(const eng::RaycastHit& hit) override;
};

}  // namespace selvane::keldwyn::core
