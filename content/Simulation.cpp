#include "content/Simulation.h"

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/platform/Json.h"
#include "engine/platform/Random.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"

namespace content {

namespace core = selvane::keldwyn::core;

Battle::Battle(std::shared_ptr<const GameContent> content, int stage, std::uint32_t seed) {
    eng::Random::Global().Seed(seed);
    // Headless, and never the player's own preferences file.
    InstallEngineServices(world);
    RegisterScenes(world, std::move(content));
    StartBattle(world, stage);
}

GameManager* Battle::Manager() const {
    return GameManager::Instance();
}

bool Battle::Ended() const {
    const GameManager* manager = Manager();
    if (!manager) return false;
    const auto s = manager->CurrentState();
    return s == GameManager::EState::Victory || s == GameManager::EState::Defeat;
}

SimulationResult RunSimulation(std::shared_ptr<const GameContent> content, const SimulationOptions& options) {
    Battle battle(std::move(content), options.stage, options.seed);
    eng::World& world = battle.World();
    SimulationResult result;
    GameManager* manager = battle.Manager();
    if (!manager) {
        result.state = "None";
        return result;
    }
    manager->SetTimeScaleLevel(options.speed);
    double nextSummon = 0;
    while (!battle.Ended() && world.GetTime().time < options.maxSeconds) {
        battle.Step(options.frameDelta);
        if (options.onFrame) options.onFrame(world);
        if (options.summonId && manager->IsRunning() && world.GetTime().time >= nextSummon) {
            if (core::HumanPlayerManager* human = manager->HumanPlayer())
                result.summons += human->SummonSoldier(*options.summonId) ? 1 : 0;
            nextSummon = world.GetTime().time + options.every;
        }
    }
    result.ended = battle.Ended();
    result.state = std::string(ToString(manager->CurrentState()));
    result.gameTime = world.GetTime().time;
    const core::HumanPlayerManager* human = manager->HumanPlayer();
    result.victoryStars = human ? human->GetVictoryStars() : 0;
    const core::PlayerElixirModule* elixir = human ? human->PlayerElixirModule() : nullptr;
    result.elixir = elixir ? elixir->CurrentValue() : 0;

    eng::Json report;
    report["state"] = result.state;
    report["gameTime"] = result.gameTime;
    if (const core::GameMetadataManager* c = manager->GameMetadataManager()) {
        report["counters"] = {{"OrcKill", c->OrcKill},
                              {"BossKill", c->BossKill},
                              {"DamageDealt", c->DamageDealt},
                              {"HumanKill", c->HumanKill},
                              {"HumanSummoned", c->HumanSummoned},
                              {"HumanTowerLost", c->HumanTowerLost},
                              {"OrcTowerLost", c->OrcTowerLost},
                              {"OrcTowerCount", c->OrcTowerCount},
                              {"OrcCrystalLost", c->OrcCrystalLost},
                              {"OrcCrystalCount", c->OrcCrystalCount},
                              {"TowerConstructionCount", c->TowerConstructionCount}};
    }
    report["victoryStars"] = result.victoryStars;
    report["elixir"] = result.elixir;
    result.json = report.dump();
    return result;
}

}  // namespace content
