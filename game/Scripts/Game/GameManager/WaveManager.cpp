/*
 * Plays the level's waves through two levels of routine. StartWaves launches WaveLoop, which
 * starts one WaveRoutine per wave at a fixed interval and does not wait for it, so a wave with a
 * long spawnDuration overlaps the next. Each WaveRoutine spaces out calls to SpawnEntry, which
 * summons through the side's player manager, applies the boosts and fires the events. Start has to
 * resolve playerManager before the first spawn, or that spawn does nothing.
 */
#include "game/Scripts/Game/GameManager/WaveManager.h"

#include <algorithm>

#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/Players/PlayerManager.h"

namespace selvane::keldwyn::core {

namespace {

// A missing manager counts as not running, which ends WaveLoop.
bool MatchRunning() {
    const ::GameManager* manager = ::GameManager::Instance();
    return manager && manager->IsRunning();
}

}  // namespace

void WaveManager::StartWaves() {
    StartRoutine(WaveLoop());
}

int WaveManager::GetOrcCount() const {
    int count = 0;
    if (!waveSO) return count;
    for (const Wave& wave : waveSO->waves)
        for (const WaveCharacter& entry : wave.waveCharacterList)
            count += entry.amount;
    return count;
}

int WaveManager::GetBossCount() const {
    int count = 0;
    if (!waveSO) return count;
    for (const Wave& wave : waveSO->waves)
        for (const WaveCharacter& entry : wave.waveCharacterList)
            if (entry.isBoss) count += entry.amount;
    return count;
}

// Five waves of 20 s span 80 s between the first and last start, so 40 s gives 0.5. The value is
// not capped and passes 1 during the last wave. With one wave or none the divisor becomes 1, which
// avoids dividing by zero and returns plain seconds.
float WaveManager::GetTimeProgression() const {
    const int waves = waveSO ? static_cast<int>(waveSO->waves.size()) : 0;
    const float span = waveSO ? waveSO->waveDuration * static_cast<float>(waves - 1) : 0;
    return currentTime / std::max(1.0f, span);
}

std::shared_ptr<const ::UnitSO> WaveManager::GetUnitSOFromSoldierType(ESoliderType type) const {
    switch (type) {
        case ESoliderType::Archer:
            return archerSO;
        case ESoliderType::Spear:
            return spearSO;
        case ESoliderType::Knight:
            return knightSO;
        case ESoliderType::Mage:
            return mageSO;
    }
    return nullptr;
}

void WaveManager::Start() {
    if (const ::GameManager* manager = ::GameManager::Instance())
        playerManager = manager->GetPlayerByTeam(team);
}

void WaveManager::Update() {
    if (isRunning) currentTime += GetWorld().DeltaTime();
}

eng::Routine WaveManager::WaveLoop() {
    // Without a definition there is nothing to play: the loop ends as a level without waves does.
    const std::shared_ptr<const core::WaveSO> definition = waveSO;
    // The local definition stays alive across the waits, and a later SetWaveSO does not change the
    // waves being played.
    co_await eng::Seconds(definition ? definition->startingDuration : 0);
    currentTime = 0;
    isRunning = true;
    // The match is checked between waves only, so a WaveRoutine already started carries on. The
    // last wave also gets its full waveDuration before isRunning drops.
    while (definition && currentWaveIndex < static_cast<int>(definition->waves.size()) && MatchRunning()) {
        StartRoutine(WaveRoutine(definition->waves[static_cast<std::size_t>(currentWaveIndex)]));
        co_await eng::Seconds(definition->waveDuration);
        currentWaveIndex += 1;
    }
    isRunning = false;
}

// The wave is taken by value because the routine outlives the call and needs its own copy after
// each wait.
eng::Routine WaveManager::WaveRoutine(Wave wave) {
    OnNewWaveEvent.Invoke(currentWaveIndex);
    int total = 0;
    for (const WaveCharacter& entry : wave.waveCharacterList)
        total += entry.amount;
    for (const WaveCharacter& entry : wave.waveCharacterList) {
        for (int i = 0; i < entry.amount; ++i) {
            SpawnEntry(entry);
            // The total covers all entries: amounts 3 and 2 over 10 s give one spawn every 2 s. A
            // wave without soldiers never reaches this division.
            co_await eng::Seconds(wave.spawnDuration / static_cast<float>(total));
        }
    }
    co_await eng::NextFrame();
}

void WaveManager::SpawnEntry(const WaveCharacter& entry) {
    PlayerManager* side = playerManager.Get();
    const auto unit = GetUnitSOFromSoldierType(entry.characterType);
    // A skipped spawn still uses up its interval in WaveRoutine, so the rest of the wave keeps its
    // timing.
    if (!side || !unit) return;
    for (SoldierController* soldier : side->ForceSummonSoldier(unit->id)) {
        eng::Ref<SoldierController> handle = soldier;
        if (entry.isBoss) soldier->ActiveBossBoost();
        if (entry.isElite) soldier->ActiveSpeedBoost();
        if (entry.armor >= 1) {
            if (StatsManager* stats = soldier->Stats())
                stats->AddModifier(
                    StatModifier(static_cast<float>(entry.armor), StatModType::Flat, StatType::Armor));
        }
        // Boosts and armor are applied before either event, so listeners receive a soldier that is
        // already modified.
        if (soldier->IsBoss()) OnBossSpawnedEvent.Invoke(*soldier);
        // A listener may have removed the soldier; only a live one is announced further.
        if (handle) OnSoldierSpawn.Invoke(*soldier);
    }
}

}  // namespace selvane::keldwyn::core
