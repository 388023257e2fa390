#pragma once

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace selvane::keldwyn::core {

// Ends a one-shot effect: emission stops after the delay, the object goes after twice the delay,
// both in game time.
class WorldParticleSystemManager : public eng::Component {
public:
    float disableAfterDelay = 3;

    void Start() override;

private:
    eng::Routine StopLater();

    eng::Ref<eng::ParticleSystem> particles;
};

}  // namespace selvane::keldwyn::core
