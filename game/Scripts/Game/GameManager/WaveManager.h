#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/GameData/Waves/WaveSO.h"
#include "game/Scripts/Game/Entities/Team.h"

namespace selvane::keldwyn::core {

class PlayerManager;
class SoldierController;

// Plays the level's waves once per battle: after the starting delay one wave every waveDuration
// seconds of game time, each spreading its spawns over its spawnDuration at every spawner of the side.
class WaveManager : public eng::Component {
public:
    core::Team team = core::Team::Orc;
    std::shared_ptr<const ::UnitSO> archerSO, knightSO, mageSO, spearSO;

    eng::Event<int> OnNewWaveEvent;
    eng::Event<> OnCrystalDestroyedEvent;
    eng::Event<SoldierController&> OnSoldierSpawn;
    // Before OnSoldierSpawn of the same soldier.
    eng::Event<SoldierController&> OnBossSpawnedEvent;

    const std::shared_ptr<const core::WaveSO>& WaveSO() const { return waveSO; }
    void SetWaveSO(std::shared_ptr<const core::WaveSO> value) { waveSO = std::move(value); }

    void StartWaves();
    // Soldiers of every wave entry, per spawner.
    int GetOrcCount() const;
    int GetBossCount() const;
    // Reaches 1 when the last wave starts.
    float GetTimeProgression() const;
    std::shared_ptr<const ::UnitSO> GetUnitSOFromSoldierType(ESoliderType type) const;
    bool IsRunning() const { return isRunning; }
    int CurrentWaveIndex() const { return currentWaveIndex; }
    float CurrentTime() const { return currentTime; }

    void Start() override;
    void Update() override;

private:
    eng::Routine WaveLoop();
    eng::Routine WaveRoutine(Wave wave);
    void SpawnEntry(const WaveCharacter& entry);

    std::shared_ptr<const core::WaveSO> waveSO;
    eng::Ref<PlayerManager> playerManager;
    int currentWaveIndex = 0;
    float currentTime = 0;
    bool isRunning = false;
};

}  // namespace selvane::keldwyn::core
