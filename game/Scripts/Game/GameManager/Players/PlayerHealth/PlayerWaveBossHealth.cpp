/*
 * Sizes a health bar by the number of bosses in the waves and takes one point off for each boss
 * that dies. Without a wave manager the bar is set to 0.
 */
#include "game/Scripts/Game/GameManager/Players/PlayerHealth/PlayerWaveBossHealth.h"

#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/WaveManager.h"

namespace selvane::keldwyn::core {

void PlayerWaveBossHealth::Start() {
    const ::GameManager* manager = ::GameManager::Instance();
    core::WaveManager* waves = manager ? manager->WaveManager() : nullptr;
    const float bosses = waves ? static_cast<float>(waves->GetBossCount()) : 0;
    SetMaxValue(bosses);
    SetCurrentValue(bosses);
    if (!waves) return;
    waves->OnBossSpawnedEvent.Add(this, [this](SoldierController& boss) {
        if (HealthModule* health = boss.Get<HealthModule>()) {
            health->OnDeath().Add(this, [this] { TakePoint(); });
        } else {
            // A boss without health can never report a death, so its point goes as soon as it
            // spawns.
            TakePoint();
        }
    });
}

void PlayerWaveBossHealth::TakePoint() {
    TakeDamage(DamageData{1, 0, 0, false, {}});
}

}  // namespace selvane::keldwyn::core
