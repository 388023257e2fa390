/*
 * Builds a small match around the lane world and makes soldiers whose movement and targeting the
 * test controls. The scripted modules never move or attack by themselves: a test sets the
 * distance, target or range, steps the world and reads back what the soldier asked for. Kills
 * reach the tests through the counters and the elixir module, which the game manager connects to
 * the soldiers.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/GameData/Characters/UnitSO.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/PlayerElixirModule.h"
#include "tests/game/lanes/LaneFixture.h"

namespace lanes_test {

// Movement whose distances the test sets; records what the soldier asked for.
class ScriptedMovable : public eng::Component, public core::IMovable {
public:
    // Far above the distances at which a soldier moves on to its next node, so it stays with its
    // node until a test lowers this.
    float remaining = 100;
    bool pending = false;
    bool stopped = true;
    std::vector<glm::vec3> targets;

    bool IsMoving() const override { return !stopped; }
    void StopMoving() override { stopped = true; }
    void StartMoving() override { stopped = false; }
    // A new target also starts movement, so IsMoving turns true without a separate StartMoving
    // call.
    void SetTargetPosition(const glm::vec3& p) override {
        targets.push_back(p);
        StartMoving();
    }
    bool HasPathPending() const override { return pending; }
    float GetRemainingDistance() const override { return remaining; }
};

// A targeting module whose target and range the test sets.
class ScriptedBattle : public eng::Component, public core::IBattle {
public:
    eng::Ref<eng::Object> target;
    bool inRange = false;

    core::AttackOnTargetEvent& OnAttackOnTarget() override { return onAttack; }
    eng::Object* GetTarget() const override { return target.Get(); }
    // Once the target is destroyed its Ref is empty and this is false, even if the test leaves
    // inRange set.
    bool HasAttackRange() const override { return target && inRange; }

private:
    core::AttackOnTargetEvent onAttack;
};

// Default health, damage and attack speed are round numbers, so that boosted values in the tests
// are easy to work out by hand.
inline std::shared_ptr<const UnitSO> Unit(int health = 100, int damage = 10, float attackSpeed = 1) {
    auto unit = std::make_shared<UnitSO>();
    unit->id = 1;
    unit->health = health;
    unit->damage = damage;
    unit->attackSpeed = attackSpeed;
    unit->maxAttackRange = 2;
    unit->detectionRange = 6;
    unit->criticalDamage = 1;
    return unit;
}

// A lane world with a match: counters and the human side's elixir.
class SoldierWorld : public LaneWorld {
protected:
    // The world owns these objects; counters and elixir are plain pointers into it that last as
    // long as the fixture. The elixir module hangs below the human player's object.
    SoldierWorld() {
        eng::Object& match = world.Create("GameManager");
        auto& manager = match.Add<GameManager>();
        counters = &world.Create("Counters").Add<core::GameMetadataManager>();
        eng::Object& human = world.Create("HumanPlayer");
        auto& side = human.Add<core::HumanPlayerManager>();
        side.team = core::Team::Human;
        elixir = &world.Create("Elixir", &human).Add<core::PlayerElixirModule>();
        elixir->SetElixirSpeed(0);  // the tests read reward amounts, not the refill
        manager.gameMetadataManager = counters;
        manager.humanPlayer = &side;
    }

    // A soldier as a spawner makes one: built, then configured in the creating frame.
    template <class Movable = ScriptedMovable, class Battle = ScriptedBattle>
    core::SoldierController& Soldier(core::Team team, core::AutoPathNode* start, glm::vec3 position,
                                     std::shared_ptr<const UnitSO> unit = Unit()) {
        // The unit and Init must be set before the batch ends on return, because the components
        // start up only then.
        eng::World::Batch batch(world);
        eng::Object& object = world.Create(team == core::Team::Orc ? "Orc" : "Human");
        object.SetPosition(position);
        object.Add<core::HealthModule>();
        object.Add<Battle>();
        object.Add<Movable>();
        auto& soldier = object.Add<core::SoldierController>();
        soldier.entitySO = std::move(unit);
        soldier.Init(team, start);
        return soldier;
    }

    // Both helpers need a soldier made with the scripted modules. With another module type, Get
    // finds nothing to dereference.
    static ScriptedMovable& Moves(core::SoldierController& s) { return *s.Owner().Get<ScriptedMovable>(); }
    static ScriptedBattle& Fights(core::SoldierController& s) { return *s.Owner().Get<ScriptedBattle>(); }

    core::GameMetadataManager* counters = nullptr;
    core::PlayerElixirModule* elixir = nullptr;
};

}  // namespace lanes_test
