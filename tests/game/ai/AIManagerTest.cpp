/*
 * Lets a computer-played Orc side fight a running match and checks which actions it takes, what
 * they cost and how long it rests between them. The fixture sets up the side next to the player's
 * own, with a separate elixir module, so a payment can be traced to one side by watching the two
 * balances. The match must be running before an action is started, and starting is left to the
 * tests, through SetRandomAction or ChangeCurrentAction. After that they step frames and read the
 * soldiers, towers, elixir and current action.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Random.h"
#include "game/Scripts/Game/GameManager/AI/AIManager.h"
#include "tests/game/towers/TowerFixture.h"

namespace ai_test {
namespace {

using namespace tower_test;
using Action = core::AIManager::EAction;

constexpr int kUnit = 1;

// A battle with a second Orc side that pays with elixir of its own, played by a brain.
class Brain : public Towers {
protected:
    Brain() {
        // A fixed seed makes the random choices repeat from run to run, so a failing case can be
        // run again unchanged.
        eng::Random::Global().Seed(7);
        AddSpawner(Team::Human, {0, 0, -100});
        KeepOrcsAlive();
        const auto unit = Unit(kUnit, 100, 20);
        AddHumanSoldier(unit);
        // The template is registered under the same unit id that the side's unit list names on the
        // next line; id 100 there is the tower.
        assets->orcList.push_back({SoldierTemplate(unit), unit});
        data->RedPlayerData.units = std::vector<core::GameData::UnitData>{{kUnit, 1}, {100, 1}};
        // The Orc look of the base tower differs from the human one by its health.
        assets->towerList.push_back(TowerAssetOf(base));
        // Both lists hold a tower with id 100, so the health of 77 is what tells a test which list
        // the tower was taken from.
        assets->orcTowerList.push_back(TowerAssetOf(orcBase));

        // The batch stays open to the end of the constructor, so the side, its elixir and the
        // brain are linked to each other before it closes.
        eng::World::Batch batch(world);
        eng::Object& object = world.Create("OrcBrainSide");
        side = &object.Add<core::HumanPlayerManager>();
        side->team = Team::Orc;
        sideElixir = &object.Add<core::PlayerElixirModule>();
        side->playerElixirModule = sideElixir;
        brain = &object.Add<core::AIManager>();
        brain->playerManager = side;
    }

    // Frames until the match runs and the brain has had its first frame.
    void Begin() {
        ToRunning();
        Frames(1);
    }

    // The first number is the id, the second the price and the last the health: the tests expect
    // id 110 after an upgrade, 450 elixir left of 500 after paying 50, and health 77 on the Orc
    // tower.
    std::shared_ptr<const core::TowerSO> base = TowerDef(100, 60, 0, 100);
    std::shared_ptr<const core::TowerSO> orcBase = TowerDef(100, 60, 0, 77);
    std::shared_ptr<const core::TowerSO> branch = TowerDef(110, 50, 1);
    core::HumanPlayerManager* side = nullptr;
    core::PlayerElixirModule* sideElixir = nullptr;
    core::AIManager* brain = nullptr;
};

TEST_F(Brain, ItOnlyWaitsAtStartAndNeverActsUntilSomethingStartsIt) {
    AddPoint(Team::Orc, {0, 0, 90});
    Begin();
    EXPECT_TRUE(log.Contains("AI init time: "));
    Seconds(60);
    EXPECT_EQ(brain->CurrentAction(), Action::None);
    EXPECT_TRUE(side->GetSoldiers().empty());
    EXPECT_TRUE(side->GetAllTowers().empty());
    // The balance starts at 50 and gains 2 a second, so 60 seconds give 170. A smaller value would
    // mean that the idle side had spent something.
    EXPECT_NEAR(sideElixir->CurrentValue(), 50 + 2 * world.GetTime().time, 0.5);
}

TEST_F(Brain, OnceStartedItSummonsAndBuildsForItsSideWithThatSidesElixirOnly) {
    AddPoint(Team::Orc, {0, 0, 90});
    AddPoint(Team::Human, {0, 0, -90});  // not the brain's side
    Begin();
    // Adds up the amounts the side's own module reports as used, which stays correct although the
    // balance keeps rising meanwhile.
    int spent = 0;
    sideElixir->OnElixirUsedEvent.Add([&](int n) { spent += n; });
    const float humanBefore = elixir->CurrentValue();
    const double start = world.GetTime().time;
    brain->SetRandomAction();
    Seconds(90);

    EXPECT_FALSE(side->GetSoldiers().empty());
    for (const auto& soldier : side->GetSoldiers())
        EXPECT_EQ(soldier->GetTeam(), Team::Orc);
    // The side has one Orc point, so one tower is the limit. A second tower would mean that it had
    // also built on the human point.
    ASSERT_EQ(side->GetAllTowers().size(), 1u);
    const core::TowerStateController* tower = side->GetAllTowers().front().Get();
    EXPECT_EQ(tower->GetTeam(), Team::Orc);
    EXPECT_EQ(tower->TowerSO()->health, 77);  // the Orc look
    EXPECT_TRUE(human->GetAllTowers().empty());
    EXPECT_EQ(counters->TowerConstructionCount, 0);  // only the player's builds count
    // The tower alone costs 60, and the soldiers are paid on top of it.
    EXPECT_GE(spent, 60);
    // Over 90 seconds the player's balance must grow by about 180, the plain income, so nothing
    // the Orc side bought was charged to it.
    EXPECT_NEAR(elixir->CurrentValue() - humanBefore, 2 * (world.GetTime().time - start), 0.5);
    EXPECT_TRUE(log.Contains("Changed AI (Orc) state from <None> to <"));
}

TEST_F(Brain, ASummoningGroupIsThreeToFiveSoldiersHalfASecondApartAndWaitsForItsElixir) {
    Begin();
    // With no balance and no income the first soldier can't be paid, so the group stands still
    // while its spawn timer runs on.
    sideElixir->SetElixirSpeed(0);
    sideElixir->SetCurrentValue(0);
    brain->ChangeCurrentAction(Action::Summoning);
    core::AISummoningAction& summoning = brain->SummoningAction();
    EXPECT_GE(summoning.unitToSummon, 3);
    EXPECT_LE(summoning.unitToSummon, 5);
    EXPECT_EQ(summoning.selectedCharacterId, kUnit);
    Seconds(2);
    EXPECT_TRUE(side->GetSoldiers().empty());
    // The timer is past its limit but no soldier came: waiting for elixir doesn't start the
    // interval again.
    EXPECT_GE(summoning.spawnTime, summoning.spawnDuration);

    sideElixir->SetCurrentValue(500);
    const double paid = world.GetTime().time;
    std::vector<double> times;
    // Read before the loop, so that the expected number doesn't depend on what the action does
    // with its counter while it runs.
    const int group = summoning.unitToSummon;
    // The time limit ends the loop even if the group is never completed; the count below then
    // fails instead of the test hanging.
    while (brain->CurrentAction() == Action::Summoning && world.GetTime().time < 60) {
        const std::size_t before = side->GetSoldiers().size();
        // One frame for each look at the side keeps the recorded times exact to a frame. Two
        // soldiers in the same frame would give one entry and fail the count.
        Frames(1);
        if (side->GetSoldiers().size() > before) times.push_back(world.GetTime().time);
    }
    ASSERT_EQ(static_cast<int>(times.size()), group);
    EXPECT_LE(times.front() - paid, kFrame + 1e-3);  // the first at once: its timer had run out
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.5, kFrame + 1e-3);
}

TEST_F(Brain, WithNothingElseToDoItIdlesThreeSecondsBetweenGroupsAndNeverRepeatsAnAction) {
    // No tower in the unit list and no point in the world leave summoning as the one action with
    // something to do.
    data->RedPlayerData.units = std::vector<core::GameData::UnitData>{{kUnit, 1}};
    Begin();
    // The high income keeps a group from waiting for elixir, so the changes come from the actions
    // themselves.
    sideElixir->SetElixirSpeed(200);
    std::vector<std::pair<Action, double>> changes;
    brain->SetRandomAction();
    for (Action last = brain->CurrentAction(); world.GetTime().time < 40;) {
        Frames(1);
        if (brain->CurrentAction() != last)
            changes.emplace_back(last = brain->CurrentAction(), world.GetTime().time);
    }
    ASSERT_GE(changes.size(), 4u);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // The brain starts out summoning, so the first recorded change is to None, and from there
        // even entries are idle and odd ones summoning.
        EXPECT_EQ(changes[i].first, i % 2 == 0 ? Action::None : Action::Summoning) << i;
        // An odd entry ends the idle time that the entry before it began: None at 10 s must be
        // followed by Summoning at 13 s.
        if (i % 2 == 1) {
            EXPECT_NEAR(changes[i].second - changes[i - 1].second, 3, kFrame + 1e-3) << i;
        }
    }
}

TEST_F(Brain, ASideWithoutSoldierTemplatesLeavesTheSummoningAtOnce) {
    data->RedPlayerData.units = std::vector<core::GameData::UnitData>{{100, 1}};
    Begin();
    brain->ChangeCurrentAction(Action::Summoning);
    // The list names just the tower 100, so no soldier can be picked and the selected id stays 0.
    EXPECT_EQ(brain->SummoningAction().selectedCharacterId, 0);
    Frames(1);
    EXPECT_NE(brain->CurrentAction(), Action::Summoning);
    EXPECT_TRUE(side->GetSoldiers().empty());
}

TEST_F(Brain, ItUpgradesAFightingTowerWithItsOwnElixirButNotWhenEveryBranchCarriesASkill) {
    // Both rounds share one world, so the tower upgraded in the first round still stands in the
    // second.
    for (const bool skill : {false, true}) {
        SCOPED_TRACE(skill ? "every branch with a skill" : "a branch without skill");
        core::TowerAsset next = TowerAssetOf(branch);
        if (skill) next.skillSO = std::make_shared<core::SkillSO>();
        eng::Object& place = world.Create("Place");
        core::TowerStateController* tower = side->CreateTowerFromPf(place, *TowerTemplate(orcBase, {next}));
        tower->ChangeState(Phase::Normal);
        // The match is started in the first round, after the tower exists; the second round goes
        // on with the running brain.
        if (!brain->Started()) Begin();
        sideElixir->SetCurrentValue(500);
        // The action is valid while some tower has a branch without a skill, and enough elixir
        // doesn't change that.
        EXPECT_EQ(brain->AITowerUpgradeAction().IsValid(), !skill);
        if (skill) continue;
        brain->ChangeCurrentAction(Action::UpgradeTower);
        Frames(1);
        // The branch costs 50 of the 500; the tolerance of 1 leaves room for the income of the
        // frame.
        EXPECT_NEAR(sideElixir->CurrentValue(), 450, 1);
        EXPECT_EQ(side->GetAllTowers().back()->UnitSO()->id, 110);
        EXPECT_NE(brain->CurrentAction(), Action::UpgradeTower);
        Frames(1);  // the upgrade builds again from the start: not upgradable in the next round
    }
}

TEST_F(Brain, ThePauseBetweenActionsShortensAsTheElixirFills) {
    Begin();
    struct Case {
        float share, low, high;
    };
    // The emptier the store, the longer the pause: 0.9 of the maximum gives up to 1 second, 0.4
    // gives 2 to 3. An empty store uses the same range as 0.1.
    for (const Case c :
         {Case{0.9f, 0, 1}, Case{0.7f, 1, 2}, Case{0.4f, 2, 3}, Case{0.1f, 3, 5}, Case{0, 3, 5}}) {
        sideElixir->SetCurrentValue(c.share * sideElixir->MaxValue());
        // The pause has to lie within a range rather than hit one value, so it is asked for
        // repeatedly.
        for (int i = 0; i < 20; ++i) {
            const float pause = brain->GetTransitionDelay();
            EXPECT_GE(pause, c.low) << c.share;
            EXPECT_LE(pause, c.high) << c.share;
        }
    }
}

}  // namespace
}  // namespace ai_test
