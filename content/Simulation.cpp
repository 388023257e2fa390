/*
 * Plays a whole battle without a window and reports it as plain values and as JSON. Battle
 * prepares a world and starts a stage; RunSimulation then steps it frame by frame, carrying out
 * tower orders and buying soldiers for the simulated player. Both draw on the same elixir, so
 * tower orders go first in a frame and one that is due but too dear holds the soldiers back. Once
 * the match has ended its result page is claimed, and the report is put together from the manager,
 * its counters, the saves and the running totals.
 */
#include "content/Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "content/interface/Tutorial.h"
#include "engine/platform/Json.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Canvas/GameScene/Defeat/DefeatPage.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryPage.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Session/GameAssets.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace content {

namespace core = selvane::keldwyn::core;

// Seeding comes first so that random draws made during the set-up are covered too. The generator
// is global, so a second battle in the same process reseeds it for both.
Battle::Battle(std::shared_ptr<const GameContent> content, int stage, std::uint32_t seed) {
    eng::Random::Global().Seed(seed);
    // Headless, and never the player's own preferences file.
    InstallEngineServices(world);
    // Nothing ever draws this world, so its particle effects keep only their clocks.
    world.Provide(std::make_unique<eng::ParticlesUndrawn>());
    RegisterScenes(world, std::move(content));
    StartBattle(world, stage);
}

GameManager* Battle::Manager() const {
    return GameManager::Instance();
}

// Also false when there is no manager, so false alone does not mean that a match is running.
bool Battle::Ended() const {
    const GameManager* manager = Manager();
    if (!manager) return false;
    const auto s = manager->CurrentState();
    return s == GameManager::EState::Victory || s == GameManager::EState::Defeat;
}

namespace {

// As it is written on the command line: "build 4:100@0".
std::string Describe(const TowerOrder& order) {
    char text[64];
    // %g drops trailing zeros, so a time of 0 prints as "0" and 12.5 as "12.5". The longest text,
    // with two full-length ints, stays below the 64 characters.
    std::snprintf(text, sizeof text, "%s %d:%d@%g",
                  order.kind == TowerOrder::Kind::Build ? "build" : "upgrade", order.point, order.id,
                  static_cast<double>(order.at));
    return text;
}

// A missing module reads as 0. Spending is measured as the difference between two of these
// readings.
float Elixir(const core::HumanPlayerManager& human) {
    const core::PlayerElixirModule* elixir = human.PlayerElixirModule();
    return elixir ? elixir->CurrentValue() : 0;
}

// Carries out the tower orders through the towers' own contracts, as the popups will: focus, preview
// the choice, confirm it. Points are found by their place in the level file before the first frame.
class TowerOrders {
public:
    TowerOrders(eng::World& world, std::vector<TowerOrder> list) : orders(std::move(list)) {
        // Names are tried from "BuildingPoint0" upwards until one is missing, so the index in
        // points equals the number in the name and an order's point can be used directly. An
        // object without a construction point still takes its place, with no team, to keep the
        // later indices right.
        for (std::size_t i = 0;; ++i) {
            const eng::Object* object = world.FindObject("BuildingPoint" + std::to_string(i));
            if (!object) break;
            const auto* point = object->Get<core::ConstructionPoint>();
            points.push_back({point ? point->team : core::Team::None, object->Position()});
        }
        // State and orders run in parallel: index i means the same order in both, so whatever adds
        // to one must add to the other.
        state.assign(orders.size(), State::Waiting);
    }

    void Add(const TowerOrder& order) {
        orders.push_back(order);
        state.push_back(State::Waiting);
    }

    // The first of the player's construction points that no tower stands on yet.
    std::optional<int> FirstFreePoint(eng::World& world) const {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].team != core::Team::Human) continue;
            // The object is looked up again each time because points keeps only the team and
            // position from the start. A point that is being destroyed already counts as taken.
            const eng::Object* object = world.FindObject("BuildingPoint" + std::to_string(i));
            if (object && !object->IsDestroying() && object->Get<core::ConstructionPoint>())
                return static_cast<int>(i);
        }
        return std::nullopt;
    }

    // True while an order that is due waits for its elixir.
    bool Step(eng::World& world, core::HumanPlayerManager& human, SimulationResult& result) {
        // Every due order gets one try per call, in list order, and one that is too dear does not
        // stop those behind it. With 60 elixir and orders costing 100 and 50, the first keeps
        // waiting and the second goes ahead.
        bool saving = false;
        for (std::size_t i = 0; i < orders.size(); ++i) {
            // Done and Refused are final; only waiting orders are tried again.
            if (state[i] != State::Waiting || world.GetTime().time < orders[i].at) continue;
            const float before = Elixir(human);
            const Outcome outcome = Try(world, human, orders[i]);
            if (outcome == Outcome::Done) {
                // The cost is the drop in elixir across the try, so it is what was really taken.
                // Elixir is a float, hence the rounding: from 80.4 to 30.4 counts as 50.
                result.elixirSpent += static_cast<int>(std::lround(before - Elixir(human)));
                state[i] = State::Done;
                (orders[i].kind == TowerOrder::Kind::Build ? result.towersBuilt : result.towersUpgraded) += 1;
                char at[32];
                std::snprintf(at, sizeof at, "%.1f", world.GetTime().time);
                eng::Log::Info("Tower order " + Describe(orders[i]) + " carried out at " + at + " s");
            } else if (outcome == Outcome::Refused) {
                state[i] = State::Refused;
                result.ordersRefused += 1;
            } else if (outcome == Outcome::Saving) {
                // An outcome of Later matches no branch: the order stays waiting, but soldiers may
                // still be bought in the meantime.
                saving = true;
            }
        }
        return saving;
    }

    int Pending() const { return static_cast<int>(std::count(state.begin(), state.end(), State::Waiting)); }

private:
    enum class State { Waiting, Done, Refused };
    // The result of a single try, while State is what lasts between tries. Saving and Later both
    // leave an order waiting; only Saving holds back the summons.
    enum class Outcome { Done, Saving, Later, Refused };
    struct PointPlace {
        core::Team team;
        glm::vec3 position;
    };

    // Returns the outcome so that Try can log and leave in one statement. A refused order is not
    // tried again, so its reason is logged once.
    Outcome Refuse(const TowerOrder& order, const std::string& why) {
        eng::Log::Error("Tower order " + Describe(order) + " refused: " + why);
        return Outcome::Refused;
    }

    // Can run on many frames for the same order, so it looks the objects up afresh each time. What
    // cannot succeed is refused before the elixir is compared, so the player does not save up for
    // an impossible order.
    Outcome Try(eng::World& world, core::HumanPlayerManager& human, const TowerOrder& order) {
        if (order.point < 0 || order.point >= static_cast<int>(points.size()))
            return Refuse(order, "the level has no construction point " + std::to_string(order.point));
        const PointPlace& place = points[static_cast<std::size_t>(order.point)];
        if (place.team != core::Team::Human) return Refuse(order, "the point is not the player's");
        const core::PlayerElixirModule* elixir = human.PlayerElixirModule();
        if (!elixir) return Refuse(order, "the player has no elixir");
        if (order.kind == TowerOrder::Kind::Build) {
            eng::Object* object = world.FindObject("BuildingPoint" + std::to_string(order.point));
            auto* point = object ? object->Get<core::ConstructionPoint>() : nullptr;
            if (!point) return Refuse(order, "a tower already stands there");
            const core::GameAssets* assets = core::GameAssets::Instance();
            const core::TowerAsset* asset = assets ? assets->GetTowerById(order.id) : nullptr;
            if (!asset || !asset->towerSO)
                return Refuse(order, "no tower to build has id " + std::to_string(order.id));
            // An exact match is enough: 50 elixir pays for a cost of 50. The cost is asked of the
            // player's manager, not read from the definition.
            if (elixir->CurrentValue() < static_cast<float>(human.GetTowerElixirCost(*asset->towerSO)))
                return Outcome::Saving;
            point->Focus();
            point->ActiveUpgrade(*asset->towerSO);
            // When the confirmation fails the order waits, and the next try repeats the whole
            // sequence from the focus on.
            return point->ValidUpgrade(*asset->towerSO) ? Outcome::Done : Outcome::Later;
        }
        core::TowerStateController* tower = TowerAt(human, place.position);
        // While the construction point is still there a tower may yet be built on it, so an
        // upgrade that falls due before its build waits. With neither tower nor point left there
        // is nothing to wait for.
        if (!tower)
            return world.FindObject("BuildingPoint" + std::to_string(order.point))
                       ? Outcome::Later
                       : Refuse(order, "no tower stands there");
        const auto& branches = tower->towerUpgradeList;
        // For an upgrade the order's id is matched against the upgradeId of the tower's branches,
        // whereas for a build it is the tower's own id.
        const auto next = std::find_if(branches.begin(), branches.end(), [&](const core::TowerAsset& a) {
            return a.towerSO && a.towerSO->upgradeId == order.id;
        });
        if (next == branches.end())
            return Refuse(order, "the tower has no branch " + std::to_string(order.id));
        // Destroyed is tested before the general state check, which would otherwise keep the order
        // waiting for a fallen tower.
        if (tower->CurrentState() == core::TowerStateController::EState::Destroyed)
            return Refuse(order, "the tower there has fallen");
        if (tower->CurrentState() != core::TowerStateController::EState::Normal) return Outcome::Later;
        if (elixir->CurrentValue() < static_cast<float>(human.GetTowerElixirCost(*next->towerSO)))
            return Outcome::Saving;
        core::TowerNormalController* normal = tower->NormalState();
        normal->Focus();
        normal->ActiveUpgrade(*next->towerSO);
        return normal->ValidUpgrade(*next->towerSO) ? Outcome::Done : Outcome::Later;
    }

    // The latest listed tower standing on that spot.
    static core::TowerStateController* TowerAt(core::HumanPlayerManager& human, glm::vec3 at) {
        const auto& towers = human.GetAllTowers();
        // Walks from the back so that the later entry wins when two towers share a spot. Empty
        // handles and towers being destroyed are passed over.
        for (auto it = towers.rbegin(); it != towers.rend(); ++it) {
            core::TowerStateController* tower = it->Get();
            if (!tower || tower->Owner().IsDestroying()) continue;
            const glm::vec3 d = tower->Owner().Position() - at;
            // Height is left out, and the small tolerance takes up rounding in the positions:
            // 0.005 off on an axis still matches, 0.02 does not.
            if (std::abs(d.x) < 0.01f && std::abs(d.z) < 0.01f) return tower;
        }
        return nullptr;
    }

    std::vector<TowerOrder> orders;
    std::vector<State> state;
    std::vector<PointPlace> points;
};

// SummonSoldier decides whether the purchase happens; when it declines, neither total changes.
bool Summon(core::HumanPlayerManager& human, int id, SimulationResult& result) {
    const float before = Elixir(human);
    if (!human.SummonSoldier(id)) return false;
    result.summons += 1;
    result.elixirSpent += static_cast<int>(std::lround(before - Elixir(human)));
    return true;
}

// The id of the cheapest entry of a catalogue list at most `budget` (the list's order breaks ties).
template <class List, class Cost>
std::optional<int> Cheapest(const List& list, Cost cost, float budget) {
    std::optional<int> best;
    int bestCost = 0;
    for (const auto& entry : list) {
        if (!entry) continue;
        const int price = cost(*entry);
        // The strict comparison keeps the first of equal prices. With a budget of 25 and prices
        // 30, 20 and 20, the 30 is over budget, the first 20 is taken and the second is skipped.
        // bestCost means nothing until best is set, hence the test on best.
        if (static_cast<float>(price) > budget || (best && price >= bestCost)) continue;
        best = entry->id;
        bestCost = price;
    }
    return best;
}

// The basic player's choices: the cheapest soldier of the team that the elixir pays for, and the
// cheapest base tower, whatever the elixir (the player saves for it).
std::optional<int> CheapestSoldier(const core::HumanPlayerManager& human) {
    const core::SODatabase* database = core::SODatabase::Instance();
    if (!database) return std::nullopt;
    return Cheapest(
        database->soldierSOList, [&](const auto& unit) { return human.GetSoldierElixirCost(unit.id); },
        Elixir(human));
}

std::optional<int> CheapestTower(const core::HumanPlayerManager& human) {
    const core::SODatabase* database = core::SODatabase::Instance();
    if (!database) return std::nullopt;
    // No price exceeds this budget, so with a catalogue present the answer is empty only when the
    // list has no usable entry.
    return Cheapest(
        database->towerSOList, [&](const auto& tower) { return human.GetTowerElixirCost(tower); },
        std::numeric_limits<float>::max());
}

// The result page opens 0.5 s of game time after the end; it is claimed as soon as it is shown.
// True when a page was claimed; the rewards it granted are then in the set-up record.
template <class ResultPage>
bool ClaimWhenShown(Battle& battle, float frameDelta) {
    // The limit is three seconds of game time from the call, which leaves room beyond the page's
    // own delay. A page that never shows ends in false.
    for (double until = battle.World().GetTime().time + 3; battle.World().GetTime().time < until;) {
        if (ResultPage* page = battle.World().FindFirst<ResultPage>(); page && page->Started()) {
            // Cleared just before the claim, so rewards left in the record from earlier are not
            // reported as this battle's.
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
        // No report is built on this path, so the caller has only the state to go by.
        result.state = "None";
        return result;
    }
    manager->SetTimeScaleLevel(options.speed);
    // Created before the first step, while the construction points still stand where the level put
    // them.
    TowerOrders orders(world, options.towerOrders);
    constexpr double kBasicTowerPeriod = 30;
    // A requested summon is due from the first running frame, whereas the basic player's first
    // tower waits a full period.
    double nextSummon = 0;
    double nextBasicTower = kBasicTowerPeriod;
    while (!battle.Ended() && world.GetTime().time < options.maxSeconds) {
        battle.Step(options.frameDelta);
        // The callback sees the world after the step but before this frame's orders and summons.
        if (options.onFrame) options.onFrame(world);
        // The simulated player reads every lesson as soon as it can; the lessons pause the match.
        ReadLesson(world);
        core::HumanPlayerManager* human = manager->HumanPlayer();
        // While the match is not running the simulated player does nothing, but the loop still
        // steps the battle, so it can move on to a running state.
        if (!manager->IsRunning() || !human) continue;
        const double now = world.GetTime().time;
        if (options.player == Player::Basic && now >= nextBasicTower) {
            // Counts on from the due time, not from now, so a late frame does not shift the
            // rhythm: due at 30 and handled at 30.02, the next is still due at 60. The turn is
            // used up even if no order results.
            nextBasicTower += kBasicTowerPeriod;
            const auto point = orders.FirstFreePoint(world);
            const auto tower = CheapestTower(*human);
            // Pending counts the caller's orders as well, including those dated far ahead, so the
            // basic player adds a tower only when nothing at all is waiting.
            if (orders.Pending() == 0 && point && tower)
                orders.Add({TowerOrder::Kind::Build, *point, *tower, static_cast<float>(now)});
        }
        // Runs before both kinds of summon so that a due tower has first call on the elixir.
        const bool saving = orders.Step(world, *human, result);
        if (options.summonId && now >= nextSummon) {
            if (!saving) Summon(*human, *options.summonId, result);
            // Moves on whether or not a soldier was bought. With an interval of 5, an attempt at
            // 12 sets the next one to 17 even if it was skipped for a tower.
            nextSummon = now + options.every;
        }
        // Buys at most one soldier a frame; the next frame can buy another if the elixir still
        // allows it.
        if (options.player == Player::Basic && !saving)
            if (const auto id = CheapestSoldier(*human)) Summon(*human, *id, result);
    }
    // False here means that the time limit stopped the run. State and time are taken before the
    // claim, which steps the battle further, so they describe the end of the match itself.
    result.ended = battle.Ended();
    result.state = std::string(ToString(manager->CurrentState()));
    result.gameTime = world.GetTime().time;
    if (result.ended) {
        result.claimed = manager->CurrentState() == GameManager::EState::Victory
                             ? ClaimWhenShown<selvane::keldwyn::ui::VictoryPage>(battle, options.frameDelta)
                             : ClaimWhenShown<selvane::keldwyn::ui::DefeatPage>(battle, options.frameDelta);
        // Without a claim the list stays empty, because the record could still hold rewards from
        // before.
        if (const auto* data = core::GameData::Instance(); data && result.claimed)
            result.rewards = data->AfterGameSessionRewards;
    }
    // Read after the claim, so the amounts include whatever it has changed in the saves by then.
    if (const core::SaveController* saves = core::SaveController::Instance()) {
        result.gold = saves->Gold();
        result.gem = saves->Gem();
        result.luckyTicket = saves->LuckyTicket();
    }
    // Asked for again because the claim has stepped the world since the loop; without a human side
    // the stars and elixir are reported as 0.
    const core::HumanPlayerManager* human = manager->HumanPlayer();
    result.victoryStars = human ? human->GetVictoryStars() : 0;
    const core::PlayerElixirModule* elixir = human ? human->PlayerElixirModule() : nullptr;
    result.elixir = elixir ? elixir->CurrentValue() : 0;

    eng::Json report;
    report["state"] = result.state;
    report["gameTime"] = result.gameTime;
    const core::GameMetadataManager* c = manager->GameMetadataManager();
    // Without counters the report has no "counters" entry at all, while "towers" below is still
    // written, with 0 for both losses.
    if (c) {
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
    report["towers"] = {{"built", result.towersBuilt},           {"upgraded", result.towersUpgraded},
                        {"lost", c ? c->HumanTowerLost : 0},     {"orcLost", c ? c->OrcTowerLost : 0},
                        {"ordersRefused", result.ordersRefused}, {"ordersPending", orders.Pending()}};
    report["victoryStars"] = result.victoryStars;
    report["elixir"] = result.elixir;
    report["elixirSpent"] = result.elixirSpent;
    report["summons"] = result.summons;
    report["claimed"] = result.claimed;
    // Made a list before the loop so that a run without rewards still reports an empty list.
    report["rewards"] = eng::Json::array();
    for (const core::RewardData& reward : result.rewards)
        report["rewards"].push_back(
            {{"type", std::string(core::ToString(reward.type))}, {"amount", reward.amount}});
    report["currencies"] = {{"gold", result.gold}, {"gem", result.gem}, {"luckyTicket", result.luckyTicket}};
    result.json = report.dump();
    return result;
}

}  // namespace content
