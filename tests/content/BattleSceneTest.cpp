/*
 * Plays battles on the shipped assets and checks what the scene sets up. One test builds level 1
 * and lets two spawned units trade blows until one is gone; the others cover the default level,
 * the effect of saved boosts, and data that must be refused. Time passes only through explicit
 * fixed steps. The managers are reached through their static Instance(), so each test loads a
 * scene before it uses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "content/scenes/GameScene.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/UnitController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/PlayerElixirModule.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "tests/support/Frames.h"

namespace {

namespace fs = std::filesystem;
using namespace selvane::keldwyn::core;
using EState = GameManager::EState;

const fs::path kAssets = fs::path(KELDWYN_SOURCE_DIR) / "assets";

// Stands in for the soldiers, whose templates come later: a unit of a side, built from a definition.
struct Fighter : UnitController {
    Team team = Team::None;
    Team GetTeam() const override { return team; }
};

// Builds a unit in the order the test relies on: side, definition, then the modifiers of its
// level, with the health module added last. The batch stays open until the function returns, so it
// spans the whole set-up.
HealthModule& SpawnFighter(eng::World& world, const char* name, Team team,
                           std::shared_ptr<const ::UnitSO> unit, int level) {
    eng::World::Batch batch(world);
    eng::Object& o = world.Create(name);
    auto& f = o.Add<Fighter>();
    f.team = team;
    f.SetUnitSO(std::move(unit));
    f.Stats()->AddModifiers(UnitController::GetModifierList(level, {}));
    return o.Add<HealthModule>();
}

TEST(BattleScene, LoadsLevelOneReachesRunningAndItsEntitiesFight) {
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_NE(loaded.content, nullptr) << (loaded.errors.empty() ? "" : loaded.errors.front());
    eng::World world;
    content::InstallEngineServices(world);
    content::RegisterScenes(world, loaded.content);
    // The builder captures its own copy of the content pointer, and the function passed last fixes
    // the level at 1.
    world.RegisterScene("TestBattle", [data = loaded.content](eng::World& w) {
        content::BuildGameScene(w, *data, [] { return 1; });
    });
    ASSERT_TRUE(world.LoadSceneNow("TestBattle"));

    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->LevelManager(), nullptr);
    EXPECT_EQ(manager->LevelManager()->Id(), 1);
    EXPECT_EQ(manager->LevelManager()->Owner().Parent(), world.FindObject("Level"));
    EXPECT_EQ(manager->WaveManager()->WaveSO(), loaded.content->definitions.waves.at("Level1Waves"));
    ASSERT_NE(LevelManager::EnvironmentMaterial, nullptr);
    EXPECT_EQ(LevelManager::EnvironmentMaterial->Name(), "Materials/Season/Spring");
    EXPECT_EQ(LevelManager::WaterMaterial->Name(), "Materials/Water/Spring");
    ASSERT_NE(SODatabase::Instance(), nullptr);
    EXPECT_EQ(SODatabase::Instance()->soldierSOList.size(), 4u);

    std::vector<EState> entered;
    // Added before the first step, so the states entered while the frames run are recorded from
    // Starting on.
    manager->OnStateEnterEvent.Add([&](EState s) { entered.push_back(s); });
    const auto& defs = loaded.content->definitions;
    HealthModule& knight = SpawnFighter(world, "Knight", Team::Human, defs.units.at("HumanKnight"), 3);
    HealthModule& orc = SpawnFighter(world, "Orc", Team::Orc, defs.waveManager.knightSO, 1);
    // These turn false once the object is removed, while the plain references above would dangle.
    // The fight below therefore goes by them alone.
    eng::Ref<eng::Object> knightRef(&knight.Owner()), orcRef(&orc.Owner());
    int orcDeaths = 0;
    orc.OnDeath().Add([&] { ++orcDeaths; });

    // 8 frames of 0.05 s give the manager 0.4 s to pass through both states.
    test_support::StepFrames(world, 8, 0.05f);
    ASSERT_GE(entered.size(), 2u);
    EXPECT_EQ(entered[0], EState::Starting);
    EXPECT_EQ(entered[1], EState::Running);
    EXPECT_EQ(orc.GetMaxHealth(), defs.waveManager.knightSO->health);
    // Multiplying first keeps the integer arithmetic exact enough: 105 * 12 / 10 is 126, while 12
    // / 10 on its own would be 1.
    EXPECT_EQ(knight.GetMaxHealth(), defs.units.at("HumanKnight")->health * 12 / 10) << "level 3: +20 %";

    int exchanged = 0;
    // The cap of 200 rounds, 10 s of battle, ends the test with a failure instead of a hang when
    // neither unit falls.
    for (int round = 0; round < 200 && knightRef && orcRef; ++round) {
        if (HealthModule* target = orcRef ? orcRef->Get<HealthModule>() : nullptr)
            target->TakeDamage(DamageUtils::GetDamageDataFromGO(knightRef.Get()));
        // Both are looked up again, because the blow just dealt may have removed the orc, which
        // then must not strike back.
        if (HealthModule* target = knightRef && orcRef ? knightRef->Get<HealthModule>() : nullptr)
            target->TakeDamage(DamageUtils::GetDamageDataFromGO(orcRef.Get()));
        ++exchanged;
        world.Step(0.05f);
    }
    EXPECT_FALSE(orcRef) << "the stronger knight wins and the orc is removed";
    EXPECT_TRUE(knightRef);
    EXPECT_EQ(orcDeaths, 1);
    EXPECT_GE(manager->GameMetadataManager()->DamageDealt, 380) << "every hit on the Orc side counted";
    // The round in which the orc falls counts too, so this asks for at least six.
    EXPECT_GT(exchanged, 5);
}

TEST(BattleScene, TheGameSceneLoadsTheSetUpRecordsDefaultLevel) {
    eng::World world;
    content::InstallEngineServices(world);
    ASSERT_TRUE(content::RegisterScenes(world, kAssets));
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(GameManager::Instance()->LevelManager(), nullptr);
    // No InitGameData call precedes the load, so the record still holds its default level, 0.
    EXPECT_EQ(GameManager::Instance()->LevelManager()->Id(), 0);
    EXPECT_NE(world.LoadResource("Levels/Level1"), nullptr);
}

// The evolve track's shipped boosts reach a battle through the save and the set-up record.
TEST(BattleScene, TheShippedEvolveBoostsRaiseTheSidesElixirGoldAndStructures) {
    eng::World world;
    content::InstallEngineServices(world);
    ASSERT_TRUE(content::RegisterScenes(world, kAssets));
    // Plays the opening of level 1 with the given boosts and returns what the player starts with.
    // The loading scene comes first because the save controller is used right after it. The boosts
    // and the battle's set-up must both be in place before GameScene loads, or the battle would
    // not reflect them.
    const auto start = [&](std::vector<int> boosts) {
        EXPECT_TRUE(world.LoadSceneNow("LoadingScene"));
        SaveController::Instance()->GetBoosts() = std::move(boosts);
        GameData::Instance()->InitGameData(1, 1, false, false, false);
        EXPECT_TRUE(world.LoadSceneNow("GameScene"));
        test_support::StepFrames(world, 2, 0.02f);
        const HumanPlayerManager& human = *GameManager::Instance()->HumanPlayer();
        struct Seen {
            float elixir, speed, gold, keep;
        } seen{human.PlayerElixirModule()->CurrentValue(), human.PlayerElixirModule()->ElixirSpeed(), 0,
               static_cast<float>(human.HealthModule()->GetMaxHealth())};
        // Gold may be spread over several rewards, so their amounts are added up.
        for (const RewardData& r : GameData::Instance()->BattleRewards)
            if (r.type == RewardType::Gold) seen.gold += static_cast<float>(r.amount);
        return seen;
    };
    const auto plain = start({});
    // Starting elixir, gold, elixir speed and structure boosts, by their shipped ids.
    const auto boosted = start({3, 4, 5, 7, 12});
    // The starting elixir is compared by difference, as its boost adds a flat 20; speed, gold and
    // structure health are compared by ratio, as theirs add 10 %.
    EXPECT_NEAR(boosted.elixir - plain.elixir, 20, 0.1f);
    EXPECT_NEAR(boosted.speed, plain.speed * 1.1f, 1e-4f);
    // Gold is a whole number: 55 becomes 60.5 and is cut to 60. The tolerance of 1 leaves room for
    // rounding each reward by itself.
    EXPECT_NEAR(boosted.gold, std::trunc(plain.gold * 1.1f), 1);
    // With little gold the check above would accept an unchanged amount, since 9 * 1.1 is cut to
    // 9, so a real rise is asked for as well.
    EXPECT_GT(boosted.gold, plain.gold);
    EXPECT_NEAR(boosted.keep, plain.keep * 1.1f, 1);
}

TEST(BattleScene, InvalidDataIsLoggedAndNoSceneIsRegistered) {
    const fs::path dir = fs::temp_directory_path() / "keldwyn_invalid_assets";
    // Files left by an interrupted run would make the copy fail, as it does not overwrite.
    fs::remove_all(dir);
    fs::copy(kAssets, dir, fs::copy_options::recursive);
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read. Its one mistake is an id given as a string.
    std::ofstream(dir / "data/boosts.json")
        << R"({"boosts": [{"name": "X", "id": "nine", "type": "HealthBoost", "value": 1}]})";
    // Must exist before RegisterScenes runs, or the error line would be missed.
    eng::LogCapture log;
    eng::World world;
    EXPECT_FALSE(content::RegisterScenes(world, dir));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "boosts.json: boosts[0].id: expected an integer"), 1u);
    EXPECT_FALSE(world.HasScene("GameScene"));
    fs::remove_all(dir);
}

}  // namespace
