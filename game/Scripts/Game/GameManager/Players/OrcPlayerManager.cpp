/*
 * Tracks how much of the waves has been beaten. Start works out how many soldiers the spawners
 * will place, and each death of a wave soldier then raises orcWaveKill toward that total. A
 * spawner that falls early lowers the total instead, and the side is beaten once the two meet.
 */
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"

#include <algorithm>

#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/WaveManager.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"

namespace selvane::keldwyn::core {

float OrcPlayerManager::GetOrcKillRatio() const {
    if (maxOrcCount < 1) return 0;
    return static_cast<float>(orcWaveKill) / static_cast<float>(maxOrcCount);
}

void OrcPlayerManager::Awake() {
    // Counted in Awake so that the total is ready when Start copies it to the match counters.
    for (eng::Object* object : GetWorld().FindAllWithTag("BuildingPoint")) {
        const IEntity* entity = object->Get<IEntity>();
        if (entity && entity->GetTeam() == team) towerCount += 1;
    }
}

void OrcPlayerManager::Start() {
    PlayerManager::Start();
    const ::GameManager* manager = ::GameManager::Instance();
    core::WaveManager* waves = manager ? manager->WaveManager() : nullptr;
    const int perSpawner = waves ? waves->GetOrcCount() : 0;
    // Needs the spawner list from the base start: 20 wave soldiers at each of 3 spawners make 60.
    maxOrcCount = perSpawner * static_cast<int>(spawners.size());
    if (waves) {
        waves->OnSoldierSpawn.Add(this, [this](SoldierController& soldier) {
            soldier.OnDeath().Add(this, [this] { orcWaveKill += 1; });
        });
    }
    // A fallen spawner places no more wave soldiers; those it still owed no longer count, so the
    // battle stays winnable.
    for (const eng::Ref<Spawner>& spawner : spawners) {
        HealthModule* health = spawner ? spawner->Get<HealthModule>() : nullptr;
        if (!health) continue;
        eng::Ref<Spawner> handle = spawner;
        health->OnDeath().Add(this, [this, handle, perSpawner] {
            // A spawner that fell after placing 12 of its 20 takes 8 off the total. If it is
            // already gone its count cannot be read, and nothing is taken off.
            const int placed = handle ? handle->SpawnCount() : perSpawner;
            maxOrcCount -= std::max(0, perSpawner - placed);
        });
    }
    if (GameMetadataManager* counters = manager ? manager->GameMetadataManager() : nullptr) {
        counters->OrcCrystalCount = crystalCount;
        counters->OrcTowerCount = towerCount;
    }
}

}  // namespace selvane::keldwyn::core
