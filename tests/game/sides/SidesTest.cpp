/*
 * Checks the rules of the two sides: soldier and tower prices, victory stars, the elixir store,
 * summoning, the human side's shared health and the crystal counts. Price and star tests mostly
 * set up lists or counters directly and ask for the result, with few or no frames. The others step
 * the match, because summoning needs the Running state and deaths reach the sides and counters
 * through later frames. Where an exact elixir amount is compared across frames, the refill is
 * first set to zero or the time scale stopped.
 */
#include <gtest/gtest.h>

#include "game/GameData/Boosts/EBoostType.h"
#include "game/Scripts/Game/PlayerStructures/Crystal/CrystalController.h"
#include "tests/game/sides/SidesFixture.h"
#include "tests/game/towers/TowerFixture.h"

namespace sides_test {
namespace {

std::shared_ptr<const core::BoostSO> Boost(core::EBoostType type, float value) {
    auto boost = std::make_shared<core::BoostSO>();
    boost->type = type;
    boost->value = value;
    return boost;
}

class Prices : public Battle {};

TEST_F(Prices, SoldierPriceGrowsWithLivingSoldiersAndShrinksWithLevelButNeverBelowZero) {
    struct Case {
        int cost, living, level, expected;
    };
    // Each living soldier of the unit adds a fifth of the base cost, and each full ten levels take
    // one off. For cost 25 with 2 living at level 9 that is 25 + 10 - 0 = 35.
    const Case cases[] = {
        {10, 3, 25, 14},  // 10 + 10 x 0.6 - 2
        {20, 0, 1, 20},  {20, 0, 10, 19}, {20, 1, 0, 24},
        {25, 2, 9, 35},  {2, 0, 30, 0},  // 2 - 3 would pay the player
    };
    AddSpawner(Team::Human);
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cost " << c.cost << " living " << c.living << " level " << c.level);
        // A fresh id per case keeps the soldiers of earlier cases, which stay registered, out of
        // the price: the second case expects a plain 20 although three soldiers already live.
        AddHumanSoldier(Unit(id, 100, c.cost));
        data->BluePlayerData.units->push_back({id, c.level});
        for (int i = 0; i < c.living; ++i) {
            // The last list entry is the unit just added. Registering the instance directly skips
            // SummonSoldier, so neither elixir nor a running match is needed.
            eng::Object& object = world.Instantiate(*assets->soldierList.back().pf);
            human->RegisterSoldier(*object.Get<core::SoldierController>());
        }
        EXPECT_EQ(human->GetSoldierElixirCost(id), c.expected);
        ++id;
    }
    EXPECT_EQ(human->GetSoldierElixirCost(99), 0);  // no template
}

TEST_F(Prices, DeadSoldiersStopCountingTowardThePrice) {
    AddSpawner(Team::Human);
    AddHumanSoldier(Unit(1, 100, 10));
    KeepOrcsAlive();
    ToRunning();
    // Enough for both summons, the second of which already costs more: 10, then 12.
    elixir->SetCurrentValue(500);
    ASSERT_TRUE(human->SummonSoldier(1));
    ASSERT_TRUE(human->SummonSoldier(1));
    // Two living soldiers give 10 + 2 x 2 = 14. No level is recorded for this unit, so nothing is
    // taken off; after one death the same sum gives 12.
    EXPECT_EQ(human->GetSoldierElixirCost(1), 14);
    Frames(1);
    Kill(human->GetSoldiers().front()->Owner());
    Frames(2);
    EXPECT_EQ(human->GetSoldiers().size(), 1u);
    EXPECT_EQ(human->GetSoldierElixirCost(1), 12);
}

TEST_F(Prices, TowerPriceTable) {
    // An upgradeId other than 0 marks the definition as an upgrade, which is priced without regard
    // to towers owned or level.
    auto tower = [](int id, int cost, int upgradeId) {
        auto so = std::make_shared<core::TowerSO>();
        so->id = id;
        so->elixirCost = cost;
        so->upgradeId = upgradeId;
        return so;
    };
    const auto base = tower(100, 60, 0);
    const auto upgrade = tower(101, 80, 1);
    const auto pf = [](std::shared_ptr<const core::TowerSO> so) { return tower_test::TowerTemplate(so); };
    struct Case {
        std::shared_ptr<const core::TowerSO> so;
        int owned, level, expected;
    };
    // Each tower owned adds half the base cost, and each full ten levels take 5 off. Level 30 with
    // none owned gives 60 - 15 = 45, while a cost of 10 would drop to -5 and is held at 0.
    const Case cases[] = {
        {base, 0, 1, 60},
        {base, 2, 12, 115},  // 60 + 60 - 5
        {base, 1, 0, 90},
        {base, 0, 30, 45},
        {upgrade, 3, 30, 80},           // an upgrade pays its plain price
        {tower(102, 10, 0), 0, 30, 0},  // never below 0
    };
    eng::Object& point = world.Create("Point");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tower " << c.so->id << " owned " << c.owned << " level " << c.level);
        // Assigning a new list, rather than adding to it, leaves exactly one level on record for
        // the tower under test.
        data->BluePlayerData.units = std::vector<core::GameData::UnitData>{{c.so->id, c.level}};
        std::vector<eng::Object*> made;
        // CreateTowerFromPf puts a tower on the side without TryCreateTower's purchase, so a case
        // can own towers with no elixir involved.
        for (int i = 0; i < c.owned; ++i)
            made.push_back(&human->CreateTowerFromPf(point, *pf(c.so))->Owner());
        EXPECT_EQ(human->GetTowerElixirCost(*c.so), c.expected);
        // The towers must be gone before the next case, and the frame after this lets the side
        // drop them. Otherwise the third case, with one owned, would count three and expect 150
        // instead of 90.
        for (eng::Object* object : made)
            world.Destroy(*object);
        Frames(1);
    }
}

TEST_F(Prices, RuinsKeepCountingAndABoughtTowerIsCounted) {
    auto so = std::make_shared<core::TowerSO>();
    so->id = 100;
    so->elixirCost = 60;
    so->health = 100;
    assets->towerList.push_back({tower_test::TowerTemplate(so), so, nullptr});
    eng::Object& point = world.Create("Point");
    AddSpawner(Team::Human);
    ToRunning();
    elixir->SetCurrentValue(200);
    core::TowerStateController* first = human->TryCreateTower(point, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(elixir->CurrentValue(), 140, 0.5f);
    EXPECT_EQ(counters->TowerConstructionCount, 1);
    Frames(1);
    // The tower is still under construction, so the damage goes to the object of its construction
    // state.
    Kill(first->ConstructionState()->Owner());
    Frames(2);
    ASSERT_EQ(first->CurrentState(), core::TowerStateController::EState::Destroyed);
    // The ruin still counts as one owned tower: 60 + 30 = 90.
    EXPECT_EQ(human->GetTowerElixirCost(*so), 90);
    elixir->SetCurrentValue(50);
    EXPECT_EQ(human->TryCreateTower(point, 100), nullptr);
    EXPECT_EQ(human->TryCreateTower(point, 999), nullptr);
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 50);
    EXPECT_EQ(counters->TowerConstructionCount, 1);
}

TEST_F(Battle, VictoryStarsFollowTheShareOfOrcStructuresDestroyed) {
    struct Case {
        int towersLost, towers, crystalsLost, crystals, stars;
    };
    // Towers and crystals are pooled into one share. A third earns one star, exactly half already
    // earns two, and everything earns three. With nothing to destroy there is no share to compute,
    // and the result is one star.
    const Case cases[] = {
        {1, 2, 0, 1, 1},  // 1 of 3
        {1, 1, 0, 1, 2},  // 1 of 2
        {1, 2, 1, 2, 2},  // 2 of 4
        {2, 2, 2, 2, 3},  // 4 of 4
        {0, 0, 0, 0, 1},  // nothing to destroy
    };
    for (const Case& c : cases) {
        // The counters are written directly and no frame is stepped, so GetVictoryStars must read
        // them at the time of the call.
        counters->OrcTowerLost = c.towersLost;
        counters->OrcTowerCount = c.towers;
        counters->OrcCrystalLost = c.crystalsLost;
        counters->OrcCrystalCount = c.crystals;
        EXPECT_EQ(human->GetVictoryStars(), c.stars)
            << c.towersLost + c.crystalsLost << " of " << c.towers + c.crystals;
    }
}

TEST_F(Battle, ElixirStartsAt50RefillsPerGameSecondAndCapsAt999) {
    AddSpawner(Team::Human);
    Frames(1);
    // The first frame already refills: 50 + 2 x 0.05 = 50.1.
    EXPECT_NEAR(elixir->CurrentValue(), 50 + 2 * kFrame, 1e-3f);
    const float before = elixir->CurrentValue();
    Seconds(2);
    EXPECT_NEAR(elixir->CurrentValue() - before, 4, 1e-2f);
    world.SetTimeScale(0);
    const float paused = elixir->CurrentValue();
    Frames(10);
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), paused);

    std::vector<int> added, used;
    elixir->OnElixirAddedEvent.Add([&](int n) { added.push_back(n); });
    elixir->OnElixirUsedEvent.Add([&](int n) { used.push_back(n); });
    elixir->SetCurrentValue(998);
    // Only 1 of the 5 fits under the cap, yet the event reports the 5 that were asked for.
    elixir->AddElixir(5);
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 999);
    EXPECT_EQ(added, std::vector<int>{5});

    // The stored value has a fraction while costs are whole numbers. 10.5 must not be rounded up
    // to pay 11, and a refusal changes nothing and raises no event; an exact match, 10 for 10, is
    // accepted.
    elixir->SetCurrentValue(10.5f);
    EXPECT_FALSE(elixir->RemoveElixir(11));
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 10.5f);
    EXPECT_TRUE(used.empty());
    elixir->SetCurrentValue(10);
    EXPECT_TRUE(elixir->RemoveElixir(10));
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 0);
    EXPECT_EQ(used, std::vector<int>{10});
}

TEST_F(Battle, ASummonIsChargedOnlyWhenItCanSpawnAndSpawnsAtEverySpawner) {
    AddHumanSoldier(Unit(1, 100, 20));
    // The spawners stand 50 apart, far more than the one unit of scatter, so a soldier found near
    // one cannot have come from the other.
    core::Spawner& first = AddSpawner(Team::Human, {0, 0, 0});
    core::Spawner& second = AddSpawner(Team::Human, {50, 0, 0});
    KeepOrcsAlive();
    Frames(1);
    ASSERT_EQ(manager->CurrentState(), EState::Starting);
    const float startValue = elixir->CurrentValue();
    EXPECT_FALSE(human->SummonSoldier(1));  // not running yet
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), startValue);

    ToRunning();
    elixir->SetCurrentValue(100);
    // With the refill off, any change in the amounts compared below comes from a summon.
    elixir->SetElixirSpeed(0);
    EXPECT_FALSE(human->SummonSoldier(7));  // no template
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 100);
    // One payment of 20 covers the soldiers at both spawners: 100 - 20 = 80 with two soldiers in
    // the list.
    ASSERT_TRUE(human->SummonSoldier(1));
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 80);
    ASSERT_EQ(human->GetSoldiers().size(), 2u);
    // Spawned within a unit of each spawn point, at its height.
    for (const auto& [soldier, spawner] :
         {std::pair{human->GetSoldiers()[0], &first}, {human->GetSoldiers()[1], &second}}) {
        const glm::vec3 offset = soldier->Owner().Position() - spawner->Owner().Position();
        EXPECT_LE(std::abs(offset.x), 1.0f);
        EXPECT_LE(std::abs(offset.z), 1.0f);
        EXPECT_FLOAT_EQ(offset.y, 0);
    }
    // Two soldiers now live, so the price has risen to 20 + 8 = 28, well above 5.
    elixir->SetCurrentValue(5);
    EXPECT_FALSE(human->SummonSoldier(1));  // short
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), 5);

    // Destroyed spawners are skipped; with none left, nothing is charged.
    world.Destroy(first.Owner());
    Frames(1);
    elixir->SetCurrentValue(100);
    ASSERT_TRUE(human->SummonSoldier(1));
    EXPECT_EQ(human->GetSoldiers().size(), 3u);
    world.Destroy(second.Owner());
    Frames(1);
    const float left = elixir->CurrentValue();
    EXPECT_FALSE(human->SummonSoldier(1));
    EXPECT_FLOAT_EQ(elixir->CurrentValue(), left);
}

TEST_F(Battle, SharedHealthStartsFromTheFirstSpawnersBoostedHealthAndFallsWithIt) {
    // Two boosts of the same type multiply rather than add: 1.2 x 1.3 = 1.56, not 1.5.
    data->BluePlayerData.boostSOList->push_back(Boost(core::EBoostType::PlayerBaseStructureBoost, 0.2f));
    data->BluePlayerData.boostSOList->push_back(Boost(core::EBoostType::PlayerBaseStructureBoost, 0.3f));
    data->BluePlayerData.boostSOList->push_back(Boost(core::EBoostType::StartingElixirBoost, 10));
    data->BluePlayerData.boostSOList->push_back(Boost(core::EBoostType::ElixirSpeedBoost, 0.5f));
    data->BluePlayerData.boostSOList->push_back(Boost(core::EBoostType::GoldBoost, 0.5f));
    data->Rewards = {{core::RewardType::Gold, 30}, {core::RewardType::Gem, 3}};
    core::Spawner& first = AddSpawner(Team::Human, {0, 0, 0}, 1000);
    core::Spawner& second = AddSpawner(Team::Human, {50, 0, 0}, 400);
    AddSpawner(Team::Orc, {0, 0, 100});
    waveSO->waves.push_back({{{core::ESoliderType::Archer, 1, false, false, 0}}, 1});
    Frames(1);
    EXPECT_NEAR(first.GetHealth(), 1000 * 1.2f * 1.3f, 0.01f);
    // The maximum comes from the first spawner alone, 1000 x 1.56 = 1560; the second spawner's
    // health is not added.
    EXPECT_NEAR(shared->MaxValue(), 1560, 0.01f);
    EXPECT_NEAR(shared->CurrentValue(), 1560, 0.01f);
    // Starting elixir is 50 + 10, and the speed boost raises 2 per second to 3, which already
    // applies in the first frame: 60 + 3 x 0.05 = 60.15.
    EXPECT_NEAR(elixir->CurrentValue(), 60 + 3 * kFrame, 1e-3f);
    EXPECT_FLOAT_EQ(elixir->ElixirSpeed(), 3);
    ASSERT_EQ(data->BattleRewards.size(), 2u);
    // The gold boost turns 30 into 45 and leaves gems alone. The boosted amounts go to
    // BattleRewards, so Rewards keeps its values and a boost cannot pile up there.
    EXPECT_EQ(data->BattleRewards[0].amount, 45);
    EXPECT_EQ(data->BattleRewards[1].amount, 3);
    EXPECT_EQ(data->Rewards[0].amount, 30);  // the stage's own amounts stay

    // A hit on any spawner also hits the shared health.
    second.Get<core::HealthModule>()->TakeDamage(core::DamageData{100, 1, 0, true, {}});
    EXPECT_NEAR(shared->CurrentValue(), 1460, 0.01f);
    ToRunning();
    // Only the shared health is hit here, yet both spawners must die with it and the match must
    // end.
    shared->TakeDamage(core::DamageData{1e6f, 1, 0, true, {}});
    Frames(2);
    EXPECT_FALSE(human->IsAlive());
    EXPECT_FALSE(first.Get<core::HealthModule>()->IsAlive());
    EXPECT_FALSE(second.Get<core::HealthModule>()->IsAlive());
    EXPECT_EQ(manager->CurrentState(), EState::Defeat);
}

TEST_F(Battle, AHumanSideWithoutSpawnersHasFallen) {
    AddSpawner(Team::Orc);
    // The Orc side has a spawner and an archer still owed, so it is not beaten and the result
    // rests on the human side alone.
    waveSO->waves.push_back({{{core::ESoliderType::Archer, 1, false, false, 0}}, 1});
    ToRunning();
    Frames(1);
    EXPECT_EQ(manager->CurrentState(), EState::Defeat);
}

TEST_F(Battle, CrystalsAreCountedAndTheirFallIsRecorded) {
    AddSpawner(Team::Human);
    std::vector<eng::Object*> crystals;
    for (Team team : {Team::Orc, Team::Orc, Team::Human}) {
        // One batch per crystal: its team and definition are set before the batch closes at the
        // end of the iteration.
        eng::World::Batch batch(world);
        eng::Object& object = world.Create("Crystal");
        object.SetTag("Crystal");
        object.Add<core::HealthModule>();
        auto& crystal = object.Add<core::CrystalController>();
        crystal.team = team;
        crystal.entitySO = Unit(60, 100);
        crystals.push_back(&object);
    }
    Frames(1);
    EXPECT_EQ(orc->CrystalCount(), 2);
    EXPECT_EQ(human->CrystalCount(), 1);
    EXPECT_EQ(counters->OrcCrystalCount, 2);
    // Without the refill, the elixir gained over the next frames can only be the reward for the
    // fallen Orc crystal.
    elixir->SetElixirSpeed(0);
    const float before = elixir->CurrentValue();
    Kill(*crystals[0]);
    Kill(*crystals[2]);
    Frames(2);
    EXPECT_EQ(orc->CrystalLostCount(), 1);
    EXPECT_EQ(human->CrystalLostCount(), 1);
    EXPECT_EQ(counters->OrcCrystalLost, 1);
    EXPECT_FLOAT_EQ(elixir->CurrentValue() - before, 20);  // the Human crystal pays nothing
}

}  // namespace
}  // namespace sides_test
