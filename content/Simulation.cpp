#include "content/Simulation.h"

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/platform/Json.h"
#include "engine/platform/Random.h"
#include "game/Scripts/Canvas/GameScene/Defeat/DefeatPage.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryPage.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Session/Save/SaveController.h"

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

namespace {

// The result page opens 0.5 s of game time after the end; it is claimed as soon as it is shown.
// True when a page was claimed; the rewards it granted are then in the set-up record.
template <class ResultPage>
bool ClaimWhenShown(Battle& battle, float frameDelta) {
    for (double until = battle.World().GetTime().time + 3; battle.World().GetTime().time < until;) {
        if (ResultPage* page = battle.World().FindFirst<ResultPage>(); page && page->Started()) {
            if (auto* data = core::GameData::Instance()) data->AfterGameSessionRewards.clear();
            page->OnClaim();
            return true;
        }
        battle.Step(frameDelta);
    }
    return false;
}

}  // namespace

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
    if (result.ended) {
        result.claimed = manager->CurrentState() == GameManager::EState::Victory
                             ? ClaimWhenShown<selvane::keldwyn::ui::VictoryPage>(battle, options.frameDelta)
                             : ClaimWhenShown<selvane::keldwyn::ui::DefeatPage>(battle, options.frameDelta);
        if (const auto* data = core::GameData::Instance(); data && result.claimed)
            result.rewards = data->AfterGameSessionRewards;
    }
    if (const core::SaveController* saves = core::SaveController::Instance()) {
        result.gold = saves->Gold();
        result.gem = saves->Gem();
        result.luckyTicket = saves->LuckyTicket();
    }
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
    report["claimed"] = result.claimed;
    report["rewards"] = eng::Json::array();
    for (const core::RewardData& reward : result.rewards)
        report["rewards"].push_back(
            {{"type", std::string(core::ToString(reward.type))}, {"amount", reward.amount}});
    report["currencies"] = {{"gold", result.gold}, {"gem", result.gem}, {"luckyTicket", result.luckyTicket}};
    result.json = report.dump();
    return result;
}

}  // namespace content
