/*
 * Builds a battle in one world, wired by hand and driven frame by frame, so a test can change one
 * thing and read the result. The Battle constructor creates the match manager, both sides, the
 * counters and the wave manager and links them through raw pointers. A test then adds spawners and
 * waves, calls ToRunning to leave the Starting phase and steps time with Frames or Seconds.
 * Spawners go in before the first step, since that frame already sets the human side's shared
 * health from them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Session/GameAssets.h"
#include "tests/support/Frames.h"

namespace sides_test {

namespace core = selvane::keldwyn::core;
using core::Team;
using EState = GameManager::EState;

// Twenty steps make one second of game time, so something due between two steps shows up to 0.05 s
// late; time checks need at least that tolerance.
constexpr float kFrame = 0.05f;

inline std::shared_ptr<const UnitSO> Unit(int id, int health = 100, int elixirCost = 20) {
    auto unit = std::make_shared<UnitSO>();
    unit->id = id;
    unit->health = health;
    unit->damage = 10;
    unit->attackSpeed = 1;
    unit->criticalDamage = 1;
    unit->elixirCost = elixirCost;
    return unit;
}

// The lambda holds its own shared pointer, so the definition lives as long as the template, and
// soldiers made from it share that one definition.
inline eng::TemplateRef SoldierTemplate(std::shared_ptr<const UnitSO> unit) {
    return eng::MakeTemplate("Soldier", [unit](eng::Object& root) {
        root.Add<core::HealthModule>();
        root.Add<core::SoldierController>().entitySO = unit;
    });
}

// A battle with both sides, counters, waves, catalogues and a placed level; spawners are added
// by the test before the first frame.
class Battle : public ::testing::Test {
protected:
    Battle() {
        eng::World::Batch batch(world);
        data = &world.Create("GameData").Add<core::GameData>();
        // Both lists are present though empty, because tests push units and boosts into them
        // through `->` without checking first.
        data->BluePlayerData = {std::vector<core::GameData::UnitData>{},
                                std::vector<std::shared_ptr<const core::BoostSO>>{}};
        data->RedPlayerData = data->BluePlayerData;
        assets = &world.Create("GameAssets").Add<core::GameAssets>();
        eng::Object& parent = world.Create("Level");
        level = &world.Create("Level1", &parent).Add<core::LevelManager>();
        waveSO = std::make_shared<core::WaveSO>();
        level->waveSO = waveSO;
        eng::Object& root = world.Create("GameManager");
        manager = &root.Add<GameManager>();
        counters = &root.Add<core::GameMetadataManager>();
        eng::Object& humanObject = world.Create("HumanPlayer");
        human = &humanObject.Add<core::HumanPlayerManager>();
        human->team = Team::Human;
        elixir = &humanObject.Add<core::PlayerElixirModule>();
        shared = &humanObject.Add<core::HealthModule>();
        // Side, elixir and shared health sit on one object; keeping it after death lets a test
        // still ask human for IsAlive once the health is gone.
        shared->destroyOnDeath = false;
        human->playerElixirModule = elixir;
        human->healthModule = shared;
        orc = &world.Create("OrcPlayer").Add<core::OrcPlayerManager>();
        orc->team = Team::Orc;
        waves = &world.Create("WaveManager").Add<core::WaveManager>();
        // The ids 11 to 14 stay clear of the low ids tests give to human and barracks units, so
        // counting by id never mixes them up.
        waves->archerSO = Unit(11);
        waves->knightSO = Unit(12);
        waves->mageSO = Unit(13);
        waves->spearSO = Unit(14);
        for (const auto& unit : {waves->archerSO, waves->knightSO, waves->mageSO, waves->spearSO})
            assets->orcList.push_back({SoldierTemplate(unit), unit});
        manager->humanPlayer = human;
        manager->orcPlayer = orc;
        manager->gameMetadataManager = counters;
        manager->levelParent = &parent;
        manager->waveManager = waves;
    }

    // Team and definition are set before the batch closes on return. The object survives its own
    // death, so the reference still works after Kill, but not after world.Destroy.
    core::Spawner& AddSpawner(Team team, glm::vec3 at = {0, 0, 0}, int health = 500) {
        eng::World::Batch batch(world);
        eng::Object& object = world.Create(team == Team::Orc ? "OrcSpawner" : "HumanSpawner");
        object.SetTag("Spawner");
        object.SetPosition(at);
        object.Add<core::HealthModule>().destroyOnDeath = false;
        auto& spawner = object.Add<core::Spawner>();
        spawner.team = team;
        spawner.entitySO = Unit(50, health);
        return spawner;
    }

    // An Orc spawner and a wave far off: the match stays Running.
    void KeepOrcsAlive() {
        AddSpawner(Team::Orc, {0, 0, 100});
        // The one archer still owed matters: an Orc side with no wave soldiers loses in the first
        // running frame.
        waveSO->startingDuration = 1000;
        waveSO->waves.push_back({{core::WaveCharacter{core::ESoliderType::Archer, 1, false, false, 0}}, 1});
    }

    void AddHumanSoldier(std::shared_ptr<const UnitSO> unit) {
        assets->soldierList.push_back({SoldierTemplate(unit), unit});
    }

    void Frames(int n) { test_support::StepFrames(world, n, kFrame); }
    void Seconds(float s) { test_support::StepSeconds(world, s, kFrame); }
    // Starting lasts 0.25 s.
    void ToRunning() {
        // The 5 s limit turns a match that never starts into a failed assertion instead of an
        // endless loop. That assertion leaves only this helper; the calling test carries on.
        while (manager->CurrentState() != EState::Running && world.GetTime().time < 5)
            world.Step(kFrame);
        ASSERT_EQ(manager->CurrentState(), EState::Running);
    }

    // The object must carry a HealthModule, as the pointer is not checked. Tests step two frames
    // afterwards before reading the consequences.
    static void Kill(eng::Object& object) {
        object.Get<core::HealthModule>()->TakeDamage(core::DamageData{1e7f, 1, 0, true, {}});
    }

    // Declared before the world, so it is destroyed after it. The raw pointers below refer to
    // components inside the world and are valid only while their objects exist there.
    eng::LogCapture log;
    eng::World world;
    core::GameData* data = nullptr;
    core::GameAssets* assets = nullptr;
    core::LevelManager* level = nullptr;
    std::shared_ptr<core::WaveSO> waveSO;
    GameManager* manager = nullptr;
    core::GameMetadataManager* counters = nullptr;
    core::HumanPlayerManager* human = nullptr;
    core::PlayerElixirModule* elixir = nullptr;
    core::HealthModule* shared = nullptr;
    core::OrcPlayerManager* orc = nullptr;
    core::WaveManager* waves = nullptr;
};

}  // namespace sides_test
