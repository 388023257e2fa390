/*
 * Schedules both ends of the effect at once: a delay of 3 stops emission at 3 s and destroys the
 * object at 6 s, leaving emitted particles time to finish.
 */
#include "game/Scripts/Utils/WorldParticleSystemManager.h"

namespace selvane::keldwyn::core {

void WorldParticleSystemManager::Start() {
    particles = Get<eng::ParticleSystem>();
    StartRoutine(StopLater());
    GetWorld().Destroy(Owner(), 2.0 * disableAfterDelay);
}

eng::Routine WorldParticleSystemManager::StopLater() {
    co_await eng::Seconds(disableAfterDelay);
    if (auto* system = particles.Get()) system->Stop(eng::ParticleStopBehavior::StopEmitting);
}

}  // namespace selvane::keldwyn::core
