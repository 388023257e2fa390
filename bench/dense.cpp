#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "content/Content.h"
#include "content/Simulation.h"
#include "engine/core/Engine.h"
#include "engine/nav/Navigation.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace {

namespace core = selvane::keldwyn::core;

constexpr float kFrame = 1.0f / 60;
constexpr double kGoalMs = 1.0;
// The growing field: one lane per this many soldiers, each in a strip of ground of its own.
constexpr int kSoldiersPerLane = 100;
constexpr float kLaneSpacing = 20;
constexpr float kHalfLength = 50;  // of the ground along the lanes
constexpr float kBaseZ = 40;       // the two sides' spawners, at either end of every lane

// Resident size of this process in MB, from /proc/self/status.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

enum class Ground { Growing, Shipped };

// Level 1 with spawners that outlast any fight, waves that never come and no construction points,
// so the soldiers on the field are only the ones the benchmark summons. The growing ground replaces its lane
// with `lanes` parallel straight ones, a Human spawner at one end of each and an Orc one at the other.
std::shared_ptr<const content::GameContent> Battlefield(Ground ground, int lanes) {
    static std::map<std::pair<Ground, int>, std::shared_ptr<const content::GameContent>> made;
    auto& slot = made[{ground, ground == Ground::Shipped ? 0 : lanes}];
    if (slot) return slot;
    static const auto shipped = content::LoadContent(KELDWYN_ASSETS_DIR).content;
    if (!shipped) return nullptr;
    auto copy = std::make_shared<content::GameContent>(*shipped);
    for (content::LevelData& level : copy->levels) {
        if (level.id != 1) continue;
        auto waves = std::make_shared<core::WaveSO>(*level.waveSO);
        waves->startingDuration = 1e9f;
        level.waveSO = waves;
        auto strong = [](const content::StructureData& structure) {
            auto stats = std::make_shared<core::EntitySO>(*structure.stats);
            stats->health = 1'000'000'000;
            return stats;
        };
        for (content::StructureData& spawner : level.spawners)
            spawner.stats = strong(spawner);
        level.buildingPoints.clear();  // soldiers only, on either ground
        if (ground == Ground::Shipped) continue;
        const content::LaneNodeData node = level.pathNodes.front();
        const std::array<content::StructureData, 2> bases = {level.spawners[0], level.spawners[1]};
        level.pathNodes.clear();
        level.spawners.clear();
        level.crystals.clear();
        level.groundSize = {kLaneSpacing * static_cast<float>(lanes), 2 * kHalfLength};
        for (int lane = 0; lane < lanes; ++lane) {
            const float x =
                kLaneSpacing * static_cast<float>(lane) - kLaneSpacing / 2 * static_cast<float>(lanes - 1);
            for (float z = -kBaseZ; z <= kBaseZ; z += 10) {
                content::LaneNodeData n = node;
                char name[32];
                std::snprintf(name, sizeof name, "L%dN%d", lane, static_cast<int>(z));
                n.name = std::string(name);
                n.position = {x, 0, z};
                n.marker = n.clickable = n.tutoEmitter = false;
                level.pathNodes.push_back(std::move(n));
            }
            for (const content::StructureData& base : bases) {
                content::StructureData spawner = base;
                spawner.stats = strong(base);
                spawner.position = {x, 0, base.team == core::Team::Human ? -kBaseZ : kBaseZ};
                level.spawners.push_back(std::move(spawner));
            }
        }
    }
    slot = copy;
    return slot;
}

// Keeps `count` soldiers alive, half a side, of all four kinds in turn. The first ones stand
// spread over their own half of the lanes and march at once; the replacements of the dead come
// from the spawners, as summons do.
class Army {
public:
    Army(content::Battle& b, int count) : battle(b), count(count) {}

    void Deploy(float halfWidth) {
        std::uniform_real_distribution<float> across(-halfWidth + 2, halfWidth - 2);
        std::uniform_real_distribution<float> along(3, kBaseZ - 2);
        Summon([&](core::SoldierController& soldier, core::Team team) {
            const float z = along(rng);
            soldier.Owner().SetLocalPosition({across(rng), 0, team == core::Team::Human ? -z : z});
        });
    }

    void TopUp() {
        Summon([](core::SoldierController&, core::Team) {});
    }

    int Living() const {
        const GameManager* manager = battle.Manager();
        return static_cast<int>(manager->HumanPlayer()->GetSoldiers().size() +
                                manager->OrcPlayer()->GetSoldiers().size());
    }

    int Deaths() const {
        const core::GameMetadataManager* counters = battle.Manager()->GameMetadataManager();
        return counters->HumanKill + counters->OrcKill;
    }

private:
    template <class Place>
    void Summon(Place&& place) {
        GameManager* manager = battle.Manager();
        core::PlayerManager* sides[] = {manager->HumanPlayer(), manager->OrcPlayer()};
        for (core::PlayerManager* side : sides) {
            while (static_cast<int>(side->GetSoldiers().size()) < count / 2) {
                const auto summoned = side->ForceSummonSoldier(1 + static_cast<int>(next++ % 4));
                if (summoned.empty()) return;
                for (core::SoldierController* soldier : summoned)
                    place(*soldier, side->Team());
            }
        }
    }

    content::Battle& battle;
    int count;
    std::mt19937 rng{7};
    unsigned next = 0;
};

// One 60-fps frame of a dense battle of n soldiers (range 0): both sides march along their lanes
// and meet in melee while the archers and mages shoot. Range 1 is the ground: 0 grows with n (one
// lane of 20 x 100 per 100 soldiers, so the density stays the same), 1 is the shipped Level 1.
// The frame is everything a battle does in it: the fixed steps, the crowd, targeting, attacks,
// projectiles, animation, deaths and destruction, and the summons that replace the dead.
void BM_DenseBattle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Ground ground = state.range(1) == 0 ? Ground::Growing : Ground::Shipped;
    const int lanes = std::max(1, count / kSoldiersPerLane);
    const auto content = Battlefield(ground, lanes);
    if (!content) {
        state.SkipWithError("invalid game data");
        return;
    }
    content::Battle battle(content, 1, 1);
    if (!battle.Manager()) {
        state.SkipWithError("no battle scene");
        return;
    }
    // A player who has had every lesson, so that none pauses the battle being measured.
    if (auto* saves = core::SaveController::Instance())
        core::PlayerData::Tuto::Fields(saves->Tutorial(), [](const auto&, bool& learnt) { learnt = true; });
    Army army(battle, count);
    for (int i = 0; i < 30; ++i)
        battle.Step(kFrame);  // into Running
    army.Deploy(ground == Ground::Growing ? kLaneSpacing * static_cast<float>(lanes) / 2 : 25);
    for (int i = 0; i < 180; ++i) {  // the fronts meet
        battle.Step(kFrame);
        army.TopUp();
    }
    const int deathsBefore = army.Deaths();
    double totalMs = 0;
    long living = 0, standing = 0;
    const eng::Navigation* nav = battle.Manager()->GetWorld().Find<eng::Navigation>();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        army.TopUp();
        battle.Step(kFrame);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totalMs += seconds * 1000;
        state.SetIterationTime(seconds);
        living += army.Living();
        standing += nav ? static_cast<long>(nav->StandingCount()) : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["soldiers"] = static_cast<double>(living) / frames;
    state.counters["standing"] = static_cast<double>(standing) / frames;  // out of the crowd's steering
    state.counters["deathsPerSecond"] = (army.Deaths() - deathsBefore) / (frames * kFrame);
    state.counters["goalShare"] = totalMs / frames / kGoalMs;
    state.counters["residentMB"] = ResidentMb();
}

BENCHMARK(BM_DenseBattle)
    ->ArgNames({"soldiers", "shipped"})
    ->ArgsProduct({{100, 500, 1000, 2000, 5000}, {0, 1}})
    ->UseManualTime()
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
