/*
 * Measures saving and loading a large player save through SaveManager. LargeSave builds the same
 * data on each run and Fixture supplies the storage's parts, so the first two benchmarks stay in
 * memory. The third swaps in a SQLite store, and its extra time over the first is the cost of the
 * file.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Session/Save/SaveManager.h"

namespace {

using selvane::keldwyn::core::PlayerData;
using selvane::keldwyn::core::Save;
using selvane::keldwyn::core::SaveManager;
using selvane::keldwyn::core::SaveStorage;

constexpr std::string_view kKey = "BenchKeyBenchKeyBenchKey1234";

// A late-game player: 100 stages, 30 upgraded units, 40 evolve boosts, 12 successes.
Save LargeSave() {
    Save save;
    PlayerData& p = save.PlayerData;
    p.inventory = {12345, 987654, 42};
    for (int id = 1; id <= 100; ++id)
        p.adventure.stages.push_back({id, 1 + id % 3});
    for (int id = 0; id < 30; ++id)
        p.upgrades.entityUpgrades.push_back({id < 15 ? id : 100 + id, 2 + id % 29});
    for (int i = 0; i < 40; ++i)
        p.evolve.boosts.push_back(1 + i % 8);
    p.evolve.lastSlotClaimed = 40;
    for (int id = 0; id < 12; ++id)
        p.homeFeatures.globalQuests.push_back({id, 0, 1 + id % 5});
    p.dailyReward.claimRewardIdList = {1, 2, 3, 4, 5, 6, 7};
    save.MetaData.playTimeSeconds = 360000.5f;
    save.MetaData.orcKillCount = 123456;
    return save;
}

struct Fixture {
    eng::MemoryPreferences preferences;
    // A fixed starting time keeps the run independent of the machine's clock.
    eng::ManualClock clock{eng::FromUnixSeconds(1741944413)};
    eng::Device device;
    // Each call makes a new SaveStorage over the same fixture, which is how a load finds what an
    // earlier call saved.
    SaveStorage Storage() { return {preferences, clock, device, kKey}; }
};

void BM_SaveGame(benchmark::State& state) {
    Fixture f;
    Save save = LargeSave();
    for (auto _ : state) {
        SaveManager::SaveGame(save, f.Storage());
        benchmark::ClobberMemory();
    }
    state.counters["stored_bytes"] =
        static_cast<double>(f.preferences.GetString(SaveManager::SaveKey).size());
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
    Fixture f;
    Save save = LargeSave();
    // LoadGame needs something stored, so one save is made before timing starts.
    SaveManager::SaveGame(save, f.Storage());
    for (auto _ : state) {
        Save loaded = SaveManager::LoadGame(f.Storage());
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

// The file store adds one SQLite commit per save.
void BM_SaveGameToFile(benchmark::State& state) {
    Fixture f;
    const std::string path = "/tmp/keldwyn-bench-save.db";
    // A file left by an interrupted run would otherwise be opened with its old contents.
    std::remove(path.c_str());
    eng::SqlitePreferences store(path);
    Save save = LargeSave();
    for (auto _ : state)
        SaveManager::SaveGame(save, {store, f.clock, f.device, kKey});
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveGameToFile)->Unit(benchmark::kMicrosecond);

}  // namespace
