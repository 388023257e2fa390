#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

#include "engine/core/Engine.h"

class GameManager;

namespace content {

// A battle scene loaded headless from the set-up record of a stage, as the start-up scene would
// leave the session; stepped by the caller. RunSimulation, the tests and the benchmarks use it.
class Battle {
public:
    Battle(std::shared_ptr<const GameContent> content, int stage, std::uint32_t seed);
    eng::World& World() { return world; }
    GameManager* Manager() const;  // none when the scene did not load
    bool Ended() const;            // Victory or Defeat
    void Step(float delta) { world.Step(delta); }

private:
    eng::World world;
};

// A tower order: from `at` seconds of game time on, build tower `id` on construction point `point`
// (its place in the level file's list), or upgrade the tower standing there along branch `id`. An
// order goes through the same calls as the tower popups (focus, preview, confirm) once the elixir
// pays for it; while a due order waits for its elixir, the summons wait too.
struct TowerOrder {
    enum class Kind { Build, Upgrade };
    Kind kind = Kind::Build;
    int point = 0;
    int id = 0;
    float at = 0;
};

// Who plays the human side besides the scripted summons and tower orders. `Basic`: whenever it can,
// summons the cheapest soldier its elixir pays for, and every 30 s of game time orders the cheapest
// base tower on the first free construction point of the player, saving for it (the summons wait)
// until it is paid.
enum class Player { Scripted, Basic };

// One headless battle from the set-up record of a stage, at a fixed frame delta, played to its end
// and the claim on the result page that opens then.
struct SimulationOptions {
    int stage = 1;
    std::uint32_t seed = 1;
    std::optional<int> summonId;  // summoned through the human side every `every` seconds of game time
    float every = 2;
    float maxSeconds = 600;  // of game time
    int speed = 1;           // the match's speed level
    std::vector<TowerOrder> towerOrders;
    Player player = Player::Scripted;
    float frameDelta = 1.0f / 30;
    std::function<void(eng::World&)> onFrame;  // after each frame, for tests and measurements
};

struct SimulationResult {
    std::string state;   // the match state's name at the end
    bool ended = false;  // Victory or Defeat
    double gameTime = 0;
    int victoryStars = 0;
    float elixir = 0;
    int summons = 0;  // summons the human side accepted
    int towersBuilt = 0;
    int towersUpgraded = 0;
    int ordersRefused = 0;  // orders that could never be carried out (no such point, tower or branch)
    int elixirSpent = 0;    // on the summons and towers of the run
    // What the result page's claim granted (the defeat of a tutorial grants nothing), and the
    // save's currencies afterwards.
    bool claimed = false;
    std::vector<selvane::keldwyn::core::RewardData> rewards;
    int gold = 0, gem = 0, luckyTicket = 0;
    std::string json;  // the one-line report
};

SimulationResult RunSimulation(std::shared_ptr<const GameContent> content, const SimulationOptions& options);

}  // namespace content
