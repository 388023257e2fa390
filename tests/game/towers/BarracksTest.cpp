/*
 * Checks barracks towers, which send groups of soldiers from a nearby path node, and archers that
 * stand on a tower. The fixture adds physics, path nodes with colliders and a helper that puts a
 * barracks straight into its fighting phase. Barracks soldiers have their own unit id, so they can
 * be told apart from wave soldiers in the same side's list. SpawnTimes steps the world and notes
 * when that count changes, and the tests compare those times, the reported progress and the
 * soldiers' stats with the expected rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/Scripts/Game/Entities/Towers/Logic/Archer/TowerArcherCharacterController.h"
#include "game/Scripts/Game/Entities/Towers/Logic/BarracksTower.h"
#include "tests/game/towers/TowerFixture.h"

namespace tower_test {
namespace {

constexpr int kBarracksUnit = 1;

class Barracks : public Towers {
protected:
    Barracks() { eng::InstallPhysics(world); }

    // The barracks looks only at the Path layer through its groundLayer mask, so a node needs both
    // this layer and a collider to be found. The box reaches 2.5 units from the node on each
    // horizontal side.
    core::AutoPathNode& AddNode(glm::vec3 at) {
        eng::World::Batch batch(world);
        eng::Object& object = world.Create("Node");
        object.SetLayer(eng::LayerMask::NameToLayer("Path"));
        object.SetPosition(at);
        object.Add<eng::BoxCollider>().size = {5, 4, 5};
        return object.Add<core::AutoPathNode>();
    }

    // A fighting barracks of that side, ready at once.
    core::TowerStateController& AddBarracks(Team team, glm::vec3 at, float spawnDuration = 10,
                                            int soldiers = 2) {
        const eng::TemplateRef soldier = SoldierTemplate(Unit(kBarracksUnit, 100));
        // The lambda captures by value, because the template carries it and may run it after the
        // locals here are gone.
        const eng::TemplateRef pf = TowerTemplate(TowerDef(100), {}, [=](eng::Object& normal) {
            auto& barracks = normal.Add<core::BarracksTower>();
            barracks.groundLayer = eng::LayerMask::GetMask({"Path"}).value;
            barracks.spawnDuration = spawnDuration;
            barracks.pfCharacterList.assign(static_cast<std::size_t>(soldiers), soldier);
        });
        eng::Object& place = world.Create("Place");
        place.SetPosition(at);
        // The two sides are different classes, so one branch is cast to the shared base to give
        // the conditional a single type.
        core::PlayerManager& side = team == Team::Orc ? static_cast<core::PlayerManager&>(*orc) : *human;
        core::TowerStateController* tower = side.CreateTowerFromPf(place, *pf);
        // Goes straight to the fighting phase, so the spawn timer starts without any construction
        // time in front of it.
        tower->ChangeState(Phase::Normal);
        return *tower;
    }

    static core::BarracksTower& BarracksOf(core::TowerStateController& tower) {
        return *tower.NormalState()->Get<core::BarracksTower>();
    }

    // Empty references can remain in the list and are skipped before the id is read.
    static std::size_t FromBarracks(const core::PlayerManager& side) {
        const auto& soldiers = side.GetSoldiers();
        return static_cast<std::size_t>(std::count_if(soldiers.begin(), soldiers.end(), [](const auto& s) {
            return s && s->UnitSO()->id == kBarracksUnit;
        }));
    }

    // Steps `seconds` of game time and returns when (relative to now) groups arrived, checking that
    // the progress raised in each of those frames is 0.
    std::vector<double> SpawnTimes(const core::PlayerManager& side, core::TowerStateController& tower,
                                   double seconds) {
        std::vector<float> progress;
        tower.NormalState()->OnLoadingProgress.Add([&](float p) { progress.push_back(p); });
        std::vector<double> times;
        const double start = world.GetTime().time;
        std::size_t count = FromBarracks(side);
        while (world.GetTime().time - start < seconds) {
            Frames(1);
            const std::size_t now = FromBarracks(side);
            if (now == count) continue;
            times.push_back(world.GetTime().time - start);
            count = now;
            // The timer must already be back at zero in the frame the group appears; -1 stands for
            // no progress raised at all, which also fails.
            EXPECT_EQ(progress.empty() ? -1.0f : progress.back(), 0);
        }
        // The listener refers to the local vector above, so it must go before the function
        // returns. Clear drops every listener on the event, so a test attaches its own only after
        // this call.
        tower.NormalState()->OnLoadingProgress.Clear();
        return times;
    }
};

TEST_F(Barracks, AHumanBarracksSendsItsGroupEveryTenSecondsAndAPauseHoldsIt) {
    AddSpawner(Team::Human, {0, 0, -100});
    KeepOrcsAlive();
    AddNode({0, 0, 10});
    ToRunning();
    core::TowerStateController& tower = AddBarracks(Team::Human, {0, 0, 0});
    // Groups are due at 10 and 20 s and the next at 30 s, so a 25 s window sees exactly two and
    // ends halfway through a period.
    const std::vector<double> times = SpawnTimes(*human, tower, 25);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 10, 0.06);
    EXPECT_NEAR(times[1], 20, 0.06);
    EXPECT_EQ(FromBarracks(*human), 4u);  // two soldiers a group

    std::vector<float> progress;
    tower.NormalState()->OnLoadingProgress.Add([&](float p) { progress.push_back(p); });
    world.SetTimeScale(0);
    const float held = BarracksOf(tower).SpawnTime();
    // Progress is still raised while time stands still, but with the same value each frame. The
    // timer holds at about 5 s, which is roughly 0.5 of the 10 s period.
    Frames(20);
    EXPECT_FLOAT_EQ(BarracksOf(tower).SpawnTime(), held);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), held / 10);
    EXPECT_FLOAT_EQ(progress.front(), progress.back());
}

TEST_F(Barracks, AnOrcBarracksWaitsFifteenSecondsOnlyWhileTheWavesRunAndItsSoldiersAreNoWaveKills) {
    AddSpawner(Team::Human, {0, 0, -100});
    AddSpawner(Team::Orc, {0, 0, 100});
    waveSO->startingDuration = 5;
    waveSO->waveDuration = 40;
    waveSO->waves.push_back({{core::WaveCharacter{core::ESoliderType::Archer, 1, false, false, 0}}, 1});
    AddNode({10, 0, 0});
    ToRunning();
    // An Orc barracks stretches the period of 10 given here by half, to 15 s. A third group would
    // be due at 50 s, inside the 60 s window, but the waves have stopped at 45 s.
    core::TowerStateController& tower = AddBarracks(Team::Orc, {0, 0, 0}, 10, 1);
    // Waves start 5 s after Running and stop 40 s later: groups at 5 + 15 and 5 + 30 only.
    const std::vector<double> times = SpawnTimes(*orc, tower, 60);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 20, 0.1);
    EXPECT_NEAR(times[1], 35, 0.1);
    EXPECT_FALSE(waves->IsRunning());

    // With the refill off, the gain below comes from the two kills alone, 5 elixir each.
    elixir->SetElixirSpeed(0);
    const float before = elixir->CurrentValue();
    const int kills = counters->OrcKill;
    const int waveKills = orc->OrcWaveKill();
    // The wave archer is in the same list and is spared by the id test; its death would raise the
    // wave kill count, which has to stay unchanged.
    for (const auto& soldier : orc->GetSoldiers())
        if (soldier->UnitSO()->id == kBarracksUnit) Kill(soldier->Owner());
    Frames(2);
    EXPECT_EQ(FromBarracks(*orc), 0u);
    EXPECT_EQ(orc->OrcWaveKill(), waveKills);
    EXPECT_EQ(counters->OrcKill, kills + 2);
    EXPECT_FLOAT_EQ(elixir->CurrentValue() - before, 10);  // their deaths pay as usual
}

TEST_F(Barracks, TheSpawnNodeIsTheFirstFoundAtPlusZPlusXMinusZMinusXNotTheNearest) {
    struct Case {
        std::vector<glm::vec3> nodes;  // offsets from the barracks
        int expected;                  // index in nodes, -1 for none
    };
    // In the first two cases the expected node is listed second, so the order in which nodes were
    // created cannot be what decides. The last case shows that a node 20 units away is out of
    // reach.
    const Case cases[] = {
        {{{10, 0, 0}, {0, 0, 10}}, 1},
        {{{-10, 0, 0}, {0, 0, -10}}, 1},
        {{{-10, 0, 0}, {10, 0, 0}, {0, 0, -10}}, 1},
        {{{10, 0, 0}, {0, 0, -8}}, 0},  // the nearer -Z node comes later in the order
        {{{-10, 0, 0}}, 0},
        {{{20, 0, 0}}, -1},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case at x " << x);
        // Each case moves 100 units along x, so its barracks cannot reach the nodes left over from
        // earlier cases.
        const glm::vec3 at{x += 100, 0, 0};
        std::vector<core::AutoPathNode*> nodes;
        for (const glm::vec3& offset : c.nodes)
            nodes.push_back(&AddNode(at + offset));
        core::TowerStateController& tower = AddBarracks(Team::Human, at);
        Frames(1);
        EXPECT_EQ(BarracksOf(tower).spawnPoint.Get(), c.expected < 0 ? nullptr : nodes[c.expected]);
    }
}

TEST_F(Barracks, ItsSoldiersFightAtTheTowersLevelAndJoinTheSide) {
    // Unit and tower get different levels, so the soldier's health shows which of the two was
    // used.
    data->BluePlayerData.units = std::vector<core::GameData::UnitData>{{kBarracksUnit, 9}, {100, 5}};
    AddSpawner(Team::Human, {0, 0, -100});
    KeepOrcsAlive();
    core::AutoPathNode& node = AddNode({0, 0, 10});
    ToRunning();
    // With a period of 1 s, stepping 1.1 s yields exactly one group, here a single soldier.
    AddBarracks(Team::Human, {0, 0, 0}, 1, 1);
    Seconds(1.1f);
    ASSERT_EQ(FromBarracks(*human), 1u);
    core::SoldierController& soldier = *human->GetSoldiers().back();
    EXPECT_NEAR(soldier.GetHealth(), 140, 1e-3f);  // level 5 of the tower, not 9 of the unit
    EXPECT_EQ(soldier.GetTeam(), Team::Human);
    EXPECT_EQ(soldier.NodeState().currentNode.Get(), &node);
    EXPECT_EQ(soldier.Owner().Position(), glm::vec3(0, 0, 10));
    EXPECT_EQ(counters->HumanSummoned, 1);
}

TEST_F(Barracks, APeriodOfZeroNeverDividesByZero) {
    AddSpawner(Team::Human, {0, 0, -100});
    KeepOrcsAlive();
    AddNode({0, 0, 10});
    ToRunning();
    core::TowerStateController& tower = AddBarracks(Team::Human, {0, 0, 0}, 0, 1);
    std::vector<float> progress;
    tower.NormalState()->OnLoadingProgress.Add([&](float p) { progress.push_back(p); });
    Frames(3);
    ASSERT_EQ(progress.size(), 3u);
    // Dividing 0 by 0 gives NaN, which is not equal to 0, so this check would catch it as well as
    // a wrong number. Three frames must give three values, one each.
    for (float p : progress)
        EXPECT_EQ(p, 0);
}

TEST_F(Towers, ArchersOnATowerFightForItsSideWithItsRawStats) {
    const auto so = TowerDef(100, 60, 0, 100, 40);
    const eng::TemplateRef pf = TowerTemplate(so, {}, [](eng::Object& normal) {
        eng::Object& archer = normal.GetWorld().Create("Archer", &normal);
        // The archer is a child object with no definition of its own here; its link to the tower's
        // fighting state is where its side and stats come from.
        archer.Add<core::TowerArcherCharacterController>().tower = normal.Get<core::TowerNormalController>();
    });
    eng::Object& place = world.Create("Place");
    core::TowerStateController* tower = orc->CreateTowerFromPf(place, *pf);
    // Doubling the scale makes the two ranges differ: the tower reports 10 x 2 = 20, while the
    // archer keeps the unscaled 10.
    tower->Owner().SetLocalScale(glm::vec3(2));
    tower->ChangeState(Phase::Normal);
    const auto& archer = *tower->NormalState()->Owner().GetInChildren<core::TowerArcherCharacterController>();
    const core::TowerNormalController& state = *tower->NormalState();
    EXPECT_EQ(archer.GetTeam(), Team::Orc);
    // The definition's damage of 40 is halved for an Orc tower, and the archer reads the value
    // after that halving.
    EXPECT_FLOAT_EQ(archer.GetDamage(), 20);  // the Orc tower's halved damage
    EXPECT_FLOAT_EQ(archer.GetHealth(), 50);
    EXPECT_FLOAT_EQ(archer.GetAttackSpeed(), state.GetAttackSpeed());
    EXPECT_FLOAT_EQ(archer.GetCritDamage(), state.GetCritDamage());
    EXPECT_FLOAT_EQ(state.GetMaxRange(), 20);  // the tower's own read grows with its scale
    EXPECT_FLOAT_EQ(archer.GetMaxRange(), 10);
}

}  // namespace
}  // namespace tower_test
