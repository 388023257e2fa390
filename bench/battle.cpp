#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "content/Content.h"
#include "content/Simulation.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"

namespace {

namespace core = selvane::keldwyn::core;

constexpr float kFrame = 1.0f / 30;
constexpr double kFrameBudgetMs = 16.7;
constexpr float kHalfWidth = 100;  // of the wide level's ground

// Resident size of this process in MB, from /proc/self/status.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Level 1 widened to 200 x 200, with spawners that outlast any fight and waves that never come:
// the soldiers on the field are only the ones the benchmark places.
std::shared_ptr<const content::GameContent> WideLevel() {
    static const auto wide = [] {
        const auto shipped = content::LoadContent(KELDWYN_ASSETS_DIR).content;
        if (!shipped) return std::shared_ptr<const content::GameContent>();
        auto copy = std::make_shared<content::GameContent>(*shipped);
        for (content::LevelData& level : copy->levels) {
            if (level.id != 1) continue;
            level.groundSize = {2 * kHalfWidth, 2 * kHalfWidth};
            auto waves = std::make_shared<core::WaveSO>(*level.waveSO);
            waves->startingDuration = 1e9f;
            level.waveSO = waves;
            for (content::StructureData& spawner : level.spawners) {
                auto stats = std::make_shared<core::EntitySO>(*spawner.stats);
                stats->health = 1'000'000'000;
                spawner.stats = stats;
            }
        }
        return std::shared_ptr<const content::GameContent>(copy);
    }();
    return wide;
}

// Keeps `count` soldiers alive, half a side each, of all four kinds, scattered over the ground
// with no lane to walk: each fights what comes within its sight, as in a wide melee.
class Field {
public:
    explicit Field(content::Battle& b) : battle(b) {}

    void TopUp(int count) {
        GameManager* manager = battle.Manager();
        core::PlayerManager* sides[] = {manager->HumanPlayer(), manager->OrcPlayer()};
        for (int i = 0; i < 2; ++i) {
            core::PlayerManager& side = *sides[i];
            while (static_cast<int>(side.GetSoldiers().size()) < count / 2) {
                const int id = 1 + static_cast<int>(next++ % 4);
                for (core::SoldierController* soldier : side.ForceSummonSoldier(id)) {
                    soldier->Init(side.Team(), nullptr);
                    std::uniform_real_distribution<float> x(-kHalfWidth + 5, kHalfWidth - 5);
                    soldier->Owner().SetLocalPosition({x(rng), 0, x(rng)});
                }
            }
        }
    }

    // `count` towers ready to fight, half a side: a quarter of them barracks by the lane (whose
    // soldiers join the field), the rest archer, cannon and mage towers scattered over the ground.
    void PlaceTowers(const content::TowerTemplates& templates, int count) {
        GameManager* manager = battle.Manager();
        core::PlayerManager* sides[] = {manager->HumanPlayer(), manager->OrcPlayer()};
        const char* kinds[] = {"ArcherTower", "CannonTower", "MageTower"};
        eng::Object& place = battle.World().Create("TowerPlace");
        std::uniform_real_distribution<float> x(-kHalfWidth + 8, kHalfWidth - 8);
        for (int i = 0; i < count; ++i) {
            core::PlayerManager& side = *sides[i % 2];
            const bool barracks = i % 4 == 3;
            const core::TowerAsset* asset = templates.Find(barracks ? "Barracks" : kinds[i % 3], side.Team());
            if (!asset) continue;
            // Level 1's lane runs along x = 0 from z = -40 to 40: a barracks 10 units beside it finds it.
            const float laneZ = -40 + 10 * static_cast<float>((i / 4) % 9);
            place.SetPosition(barracks ? glm::vec3(i % 8 < 4 ? 10 : -10, 0, laneZ)
                                       : glm::vec3(x(rng), 0, x(rng)));
            if (core::TowerStateController* tower = side.CreateTowerFromPf(place, *asset->pf))
                tower->ChangeState(core::TowerStateController::EState::Normal);
        }
    }

    int Living() const {
        const GameManager* manager = battle.Manager();
        return static_cast<int>(manager->HumanPlayer()->GetSoldiers().size() +
                                manager->OrcPlayer()->GetSoldiers().size());
    }

private:
    content::Battle& battle;
    std::mt19937 rng{7};
    unsigned next = 0;
};

// One simulated frame (targeting, movement, attacks, projectiles, deaths) with n living soldiers
// and t towers; the dead are replaced between frames, outside the measured time.
void BM_BattleFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int towers = static_cast<int>(state.range(1));
    const auto content = WideLevel();
    if (!content) {
        state.SkipWithError("invalid game data");
        return;
    }
    content::Battle battle(content, 1, 1);
    if (!battle.Manager()) {
        state.SkipWithError("no battle scene");
        return;
    }
    Field field(battle);
    for (int i = 0; i < 30; ++i)
        battle.Step(kFrame);  // into Running
    field.PlaceTowers(*content->towers, towers);
    field.TopUp(count);
    for (int i = 0; i < 60; ++i) {
        battle.Step(kFrame);
        field.TopUp(count);
    }
    const double residentMb = ResidentMb();
    double totalMs = 0;
    int living = 0;
    for (auto _ : state) {
        field.TopUp(count);
        living += field.Living();
        const auto start = std::chrono::steady_clock::now();
        battle.Step(kFrame);
        const auto stop = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        totalMs += seconds * 1000;
        state.SetIterationTime(seconds);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["soldiers"] = living / frames;
    state.counters["towers"] = static_cast<double>(battle.Manager()->HumanPlayer()->GetAllTowers().size() +
                                                   battle.Manager()->OrcPlayer()->GetAllTowers().size());
    state.counters["frameShare%"] = 100 * totalMs / frames / kFrameBudgetMs;
    state.counters["residentMB"] = residentMb;
}

BENCHMARK(BM_BattleFrame)
    ->ArgNames({"soldiers", "towers"})
    ->Args({100, 0})
    ->Args({500, 0})
    ->Args({500, 40})
    ->Args({1000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A long battle of 1,000 soldiers whose dead are replaced: the resident size after the first
// thousand deaths and at the end, once tens of thousands of soldiers have come and gone.
void BM_LongBattleMemory(benchmark::State& state) {
    const auto content = WideLevel();
    if (!content) {
        state.SkipWithError("invalid game data");
        return;
    }
    for (auto _ : state) {
        content::Battle battle(content, 1, 1);
        Field field(battle);
        for (int i = 0; i < 30; ++i)
            battle.Step(kFrame);
        const int frames = static_cast<int>(state.range(0));
        double early = 0;
        double peak = 0;
        for (int frame = 0; frame < frames; ++frame) {
            field.TopUp(1000);
            battle.Step(kFrame);
            if (frame == frames / 10) early = ResidentMb();
            if (frame % 300 == 0) peak = std::max(peak, ResidentMb());
        }
        const double end = ResidentMb();
        const GameManager* manager = battle.Manager();
        state.counters["earlyMB"] = early;
        state.counters["endMB"] = end;
        state.counters["peakMB"] = std::max(peak, end);
        state.counters["growthMB"] = end - early;
        state.counters["objects"] = static_cast<double>(battle.World().ObjectCount());
        state.counters["deaths"] =
            manager->GameMetadataManager()->HumanKill + manager->GameMetadataManager()->OrcKill;
    }
}

BENCHMARK(BM_LongBattleMemory)->Arg(9000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
