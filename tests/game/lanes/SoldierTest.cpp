/*
 * Tests the soldier's decisions one at a time: when it moves on along a lane, when it breaks off
 * to fight, how boosts change its figures and what its death pays. The movement and battle modules
 * are scripted, so a soldier stays where it was created and progress shows in its current node,
 * its state and the targets it requested. The first step after creation lets it take up its start
 * node; only then do tests change distances or targets, and the next step shows the reaction.
 * Reactions that pass through a change of state take one more step.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "tests/game/lanes/SoldierFixture.h"
#include "tests/support/Frames.h"

namespace lanes_test {
namespace {

using core::SoldierController;
using core::StatType;
using core::Team;
using State = SoldierController::EState;

constexpr float kFrame = 0.1f;

// Lane S(0) -> A(10) -> B(20) along +X.
class Walking : public SoldierWorld {
protected:
    // Discovery runs in the body, after all three nodes exist; a node added later would have no
    // link. The members are declared in the order in which they are built.
    Walking() : s(Node("S", {0, 0, 0})), a(Node("A", {10, 0, 0})), b(Node("B", {20, 0, 0})) {
        s.StartPathFinding(Team::Human);
    }
    core::AutoPathNode& s;
    core::AutoPathNode& a;
    core::AutoPathNode& b;
};

// The limit is strict, so exactly 2.0 is not enough. With a path pending, even 0.5 is ignored, as
// the distance may not belong to the new target yet.
TEST_F(Walking, ANodeCountsAsReachedBelowTwoUnitsWithNothingPending) {
    struct Case {
        float remaining;
        bool pending;
        bool reached;
    };
    for (const Case c : {Case{1.9f, false, true}, Case{2.0f, false, false}, Case{0.5f, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.remaining << " pending " << c.pending);
        SoldierController& soldier = Soldier(Team::Human, &s, {0, 0, 0});
        world.Step(kFrame);
        ASSERT_EQ(soldier.NodeState().currentNode.Get(), &s);
        Moves(soldier).remaining = c.remaining;
        Moves(soldier).pending = c.pending;
        world.Step(kFrame);
        EXPECT_EQ(soldier.NodeState().currentNode.Get(), c.reached ? &a : &s);
        // Removes the soldier and lets the world finish doing so before the next case creates its
        // own.
        world.Destroy(soldier.Owner());
        world.Step(kFrame);
    }
}

// A soldier that cannot get below 2 units moves on after more than 1.5 s, provided it is nearer
// than 5. Six steps of 0.25 make exactly 1.5 and change nothing; the seventh makes 1.75 and
// triggers it. The timer then starts again from zero for the new node.
TEST_F(Walking, StuckGuardMovesOnAfterOneAndAHalfSecondsWithinFiveUnits) {
    SoldierController& stuck = Soldier(Team::Human, &s, {0, 0, 0});
    SoldierController& far = Soldier(Team::Human, &s, {0, 0, 0});
    world.Step(kFrame);
    Moves(stuck).remaining = 4.9f;
    Moves(far).remaining = 5.0f;
    // Quarter seconds add up exactly.
    test_support::StepFrames(world, 6, 0.25f);
    EXPECT_EQ(stuck.NodeState().currentNode.Get(), &s) << "1.5 s is not yet more than 1.5 s";
    world.Step(0.25f);
    EXPECT_EQ(stuck.NodeState().currentNode.Get(), &a);
    EXPECT_FLOAT_EQ(stuck.NodeState().duration, 0.0f);
    // Another 3 s bring the far soldier well past the time limit, which shows that at exactly 5.0
    // units waiting alone never helps.
    test_support::StepFrames(world, 30, kFrame);
    EXPECT_EQ(far.NodeState().currentNode.Get(), &s);
}

TEST_F(Walking, SkipsANodeWhoseNextNodeIsStrictlyCloser) {
    struct Case {
        float x;
        const char* expected;
    };
    // Distances to A at 10 and B at 20: from 16 they are 6 and 4, so A is skipped; from 15 both
    // are 5 and the tie keeps A; from 4 they are 6 and 16.
    for (const Case c : {Case{16, "B"}, Case{15, "A"}, Case{4, "A"}}) {
        SCOPED_TRACE(c.x);
        SoldierController& soldier = Soldier(Team::Human, &a, {c.x, 0, 0});
        world.Step(kFrame);
        EXPECT_EQ(soldier.NodeState().currentNode->Owner().Name(), c.expected);
        ASSERT_FALSE(Moves(soldier).targets.empty());
        EXPECT_EQ(Moves(soldier).targets.back(), soldier.NodeState().currentNode->Owner().Position());
        world.Destroy(soldier.Owner());
        world.Step(kFrame);
    }
}

// With no next node the current node becomes null and movement stops. A soldier without a start
// node simply idles in the Node state and requests no target.
TEST_F(Walking, EndOfTheLaneStopsTheSoldier) {
    SoldierController& soldier = Soldier(Team::Human, &b, {20, 0, 0});
    world.Step(kFrame);
    Moves(soldier).remaining = 0;
    world.Step(kFrame);
    EXPECT_EQ(soldier.NodeState().currentNode.Get(), nullptr);
    EXPECT_FALSE(Moves(soldier).IsMoving());

    SoldierController& lost = Soldier(Team::Human, nullptr, {0, 0, 0});
    world.Step(kFrame);
    EXPECT_EQ(lost.CurrentState(), State::Node);
    EXPECT_TRUE(Moves(lost).targets.empty());
}

TEST_F(Walking, SuccessiveSoldiersTakeAForkInTurn) {
    // Lies 50 units from the fixture's lane, out of reach of its probes, so the two networks stay
    // apart.
    core::AutoPathNode& fork = Node("F", {0, 0, 50});
    Node("FR", {10, 0, 50});
    Node("FL", {-10, 0, 50});
    fork.StartPathFinding(Team::Orc);

    std::vector<std::string> taken;
    // Earlier soldiers stay in the world, but their branches have no link back to the fork, so
    // each one moves its cursor just once.
    for (int i = 0; i < 3; ++i) {
        SoldierController& soldier = Soldier(Team::Orc, &fork, {0, 0, 50});
        world.Step(kFrame);
        Moves(soldier).remaining = 0.5f;
        world.Step(kFrame);
        taken.push_back(soldier.NodeState().currentNode->Owner().Name());
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"FR", "FL", "FR"}));
}

using Skipping = SoldierWorld;

TEST_F(Skipping, UnselectableNodesArePassedAndALoopOfThemIsCutOffWithALogLine) {
    core::AutoPathNode::SceneData hidden;
    hidden.canBeSelectedByAgent = false;
    core::AutoPathNode& start = Node("S", {0, 0, 0});
    Node("Pass", {10, 0, 0}, hidden);
    Node("End", {20, 0, 0});
    // A square of unselectable nodes: discovery links it into a loop.
    core::AutoPathNode& loop = Node("L1", {0, 0, 100}, hidden);
    Node("L2", {10, 0, 100}, hidden);
    Node("L3", {10, 0, 110}, hidden);
    Node("L4", {0, 0, 110}, hidden);
    start.StartPathFinding(Team::Human);
    loop.StartPathFinding(Team::Human);

    SoldierController& walker = Soldier(Team::Human, &start, {0, 0, 0});
    world.Step(kFrame);
    Moves(walker).remaining = 0;
    world.Step(kFrame);
    EXPECT_EQ(walker.NodeState().currentNode->Owner().Name(), "End");

    eng::LogCapture log;
    SoldierController& looped = Soldier(Team::Human, &loop, {0, 0, 100});
    world.Step(kFrame);
    // One error line and one requested target mean the search ended within a single frame. The
    // soldier keeps some node of the loop instead of being left with none.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "stopped skipping lane nodes"), 1u);
    EXPECT_NE(looped.NodeState().currentNode.Get(), nullptr);
    EXPECT_EQ(Moves(looped).targets.size(), 1u);
}

using Fighting = SoldierWorld;

// The first step with a target only changes the state; the one after requests the position. That
// is 9: the enemy stands at 10 and the soldier, coming from 0, stops one unit before it.
TEST_F(Fighting, WalksToOneUnitShortOfTheTargetThenStopsInRangeThenReturnsToItsNode) {
    core::AutoPathNode& node = Node("S", {0, 0, 30});
    SoldierController& soldier = Soldier(Team::Human, &node, {0, 0, 0});
    eng::Object& enemy = world.Create("Enemy");
    enemy.SetPosition({0, 0, 10});
    world.Step(kFrame);

    Fights(soldier).target = &enemy;
    world.Step(kFrame);
    EXPECT_EQ(soldier.CurrentState(), State::Battle);
    world.Step(kFrame);
    EXPECT_EQ(Moves(soldier).targets.back(), glm::vec3(0, 0, 9));

    Fights(soldier).inRange = true;
    world.Step(kFrame);
    EXPECT_FALSE(Moves(soldier).IsMoving());

    // Destroying the enemy empties the target Ref, which ends the fight. One step leaves the
    // Battle state and the next sends the soldier back to its node.
    world.Destroy(enemy);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(soldier.CurrentState(), State::Node);
    EXPECT_EQ(Moves(soldier).targets.back(), node.Owner().Position());
}

// With both at one spot there is no direction to back off along, and normalizing a zero offset
// would give NaN. The soldier is expected to aim at the shared position itself.
TEST_F(Fighting, TargetOnTheSoldierGivesNoDirection) {
    SoldierController& soldier = Soldier(Team::Human, nullptr, {3, 0, 3});
    eng::Object& enemy = world.Create("Enemy");
    enemy.SetPosition({3, 0, 3});
    world.Step(kFrame);
    Fights(soldier).target = &enemy;
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(Moves(soldier).targets.back(), glm::vec3(3, 0, 3));
}

using Boosts = SoldierWorld;

// From 100 health, 10 damage and a detection range of 6 come 600, 60 and 6 * 1.5 = 9. The boost
// comes before the first step, so the health module starts with the raised maximum.
TEST_F(Boosts, BossIsSixTimesStrongerAndHalfAgainAsLarge) {
    SoldierController& soldier = Soldier(Team::Orc, nullptr, {0, 0, 0}, Unit(100, 10));
    soldier.ActiveBossBoost();
    EXPECT_TRUE(soldier.IsBoss());
    EXPECT_FLOAT_EQ(soldier.GetHealth(), 600);
    EXPECT_FLOAT_EQ(soldier.GetDamage(), 60);
    EXPECT_EQ(soldier.Owner().LocalScale(), glm::vec3(1.5f));
    EXPECT_FLOAT_EQ(soldier.GetDetectionRange(), 9);
    world.Step(kFrame);
    EXPECT_EQ(soldier.Owner().Get<core::HealthModule>()->GetMaxHealth(), 600);
}

// The scripted battle modules deal no damage, so health lost here can only come from the aura.
// Positions are chosen against its grown radius of 2 * 1.5 = 3: bodies at 2.5 are inside, the one
// at 8 is not.
TEST_F(Boosts, BossAuraHurtsTheOtherSideAroundTheBossOnceArmed) {
    // Soldiers whose bodies the aura's sphere finds.
    const auto body = [](SoldierController& s) -> SoldierController& {
        s.Owner().SetLayer(eng::LayerMask::NameToLayer("Entity"));
        s.Owner().Add<eng::SphereCollider>().radius = 0.5f;
        return s;
    };
    SoldierController& boss = body(Soldier(Team::Orc, nullptr, {0, 0, 0}, Unit(100, 10)));
    eng::Object& auraObject = world.Create("Aura", &boss.Owner());
    auto& aura = auraObject.Add<core::DamageField>();
    aura.entityLayer = eng::LayerMask::GetMask("Entity");
    aura.radius = 2;  // x 1.5 once the boss grows
    // Switched off until the boost arms it; the first 1.5 s below would otherwise contain a tick.
    auraObject.SetActive(false);
    boss.damageField = &aura;
    SoldierController& nearHuman = body(Soldier(Team::Human, nullptr, {2.5f, 0, 0}));
    SoldierController& nearOrc = body(Soldier(Team::Orc, nullptr, {0, 0, 2.5f}));
    SoldierController& farHuman = body(Soldier(Team::Human, nullptr, {8, 0, 0}));
    const auto health = [](SoldierController& s) {
        return s.Owner().Get<core::HealthModule>()->CurrentValue();
    };
    test_support::StepSeconds(world, 1.5f, kFrame);
    EXPECT_FLOAT_EQ(health(nearHuman), 100) << "no aura before the boss boost";

    boss.ActiveBossBoost();
    EXPECT_TRUE(auraObject.IsShown());
    EXPECT_EQ(aura.team, Team::Orc);
    EXPECT_FLOAT_EQ(aura.damageData.Damage, 30) << "half the boss's six-fold damage";
    // Just past two seconds, so that the second tick has surely come: 100 - 2 * 30 = 40.
    test_support::StepSeconds(world, 2.05f, kFrame);
    EXPECT_FLOAT_EQ(health(nearHuman), 40) << "one tick a second";
    EXPECT_FLOAT_EQ(health(nearOrc), 100);
    EXPECT_FLOAT_EQ(health(farHuman), 100);
    // The boss is inside its own aura but on the same side. Boosted after its start, it also keeps
    // its current health of 100 and is not filled up to 600.
    EXPECT_FLOAT_EQ(health(boss), 100);
}

TEST_F(Boosts, ShieldObjectShowsWhileAShieldBarRemains) {
    SoldierController& human = Soldier(Team::Human, nullptr, {0, 0, 0}, Unit(100, 10));
    eng::Object& shield = world.Create("Shield", &human.Owner());
    human.shield = &shield;
    world.Step(kFrame);
    EXPECT_FALSE(shield.IsShown());
    auto& health = *human.Owner().Get<core::HealthModule>();
    health.AddArmor(1);
    world.Step(kFrame);
    EXPECT_TRUE(shield.IsShown());
    health.TakeDamage(core::DamageData{30, 1, 0, true, {}});
    world.Step(kFrame);
    EXPECT_TRUE(shield.IsShown()) << "20 of the bar's 50 are left";
    // The second 30 exceeds the 20 left, so the bar breaks. The check on health below only asks
    // that the soldier survives, and leaves open whether the excess reaches it.
    health.TakeDamage(core::DamageData{30, 1, 0, true, {}});
    world.Step(kFrame);
    EXPECT_FALSE(shield.IsShown());
    EXPECT_GT(health.CurrentValue(), 0);
}

TEST_F(Boosts, SpeedBoostAppliesOnce) {
    SoldierController& soldier = Soldier(Team::Orc, nullptr, {0, 0, 0}, Unit(100, 10, 2));
    soldier.ActiveSpeedBoost();
    soldier.ActiveSpeedBoost();
    // 2 * 1.5 = 3; applied twice it would be 4.5.
    EXPECT_FLOAT_EQ(soldier.GetAttackSpeed(), 3);
}

TEST_F(Boosts, FuryGivesOrcsDamageAndOthersAShieldBar) {
    SoldierController& orc = Soldier(Team::Orc, nullptr, {0, 0, 0}, Unit(100, 10));
    eng::Object& eyes = world.Create("Eyes", &orc.Owner());
    eng::Object& weapon = world.Create("Weapon", &orc.Owner());
    eyes.SetActive(false);
    weapon.SetActive(false);
    orc.furyEyes = &eyes;
    orc.furyWeaponVFX = &weapon;
    SoldierController& human = Soldier(Team::Human, nullptr, {5, 0, 0}, Unit(100, 10));
    eng::Object& shield = world.Create("Shield", &human.Owner());
    human.shield = &shield;
    world.Step(kFrame);

    orc.ActiveFuryMode();
    EXPECT_TRUE(eyes.IsShown());
    EXPECT_TRUE(weapon.IsShown());
    EXPECT_EQ(weapon.LocalScale(), glm::vec3(1));
    orc.ActiveFuryMode();
    // Two calls bring 10 to 20. Multiplying by 1.5 each time would give 22.5 instead.
    EXPECT_FLOAT_EQ(orc.GetDamage(), 20);
    EXPECT_EQ(weapon.LocalScale(), glm::vec3(1.5f));

    EXPECT_FALSE(shield.IsShown());
    human.ActiveFuryMode();
    human.ActiveFuryMode();
    world.Step(kFrame);
    const auto& health = *human.Owner().Get<core::HealthModule>();
    // Each call adds its own bar, worth half the soldier's 100 health, and leaves the human's
    // damage unchanged.
    ASSERT_EQ(health.ArmorSystemStack().size(), 2u);
    EXPECT_FLOAT_EQ(health.ArmorSystemStack()[0]->MaxValue(), 50);
    EXPECT_TRUE(shield.IsShown());
    EXPECT_FLOAT_EQ(human.GetDamage(), 10);
}

using Death = SoldierWorld;

// A boss counts as an orc kill and as a boss kill, and pays 15 elixir instead of 5. A human pays
// nothing but counts as summoned on creation and as killed on death.
TEST_F(Death, PaysElixirAndCountsByTeamBeforeTheDeathEvent) {
    struct Case {
        Team team;
        bool boss;
        float elixirGain;
        int orcKill, bossKill, humanKill, humanSummoned;
    };
    const Case cases[] = {
        {Team::Orc, false, 5, 1, 0, 0, 0},
        {Team::Orc, true, 15, 1, 1, 0, 0},
        {Team::Human, false, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.team) << " boss " << c.boss);
        // Cleared before the soldier is made, since creating a human already raises HumanSummoned.
        counters->OrcKill = counters->BossKill = counters->HumanKill = counters->HumanSummoned = 0;
        const float before = elixir->CurrentValue();
        SoldierController& soldier = Soldier(c.team, nullptr, {0, 0, 0});
        if (c.boss) soldier.ActiveBossBoost();
        // Starts at -1 to tell an event that never fired from one that fired before the counters
        // were raised, which would read 0.
        int seenOrcKill = -1;
        soldier.OnDeath().Add([&] { seenOrcKill = counters->OrcKill + counters->HumanKill; });
        world.Step(kFrame);
        // Far above even a boss's 600 health, so one hit kills in each case.
        soldier.Owner().Get<core::HealthModule>()->TakeDamage(core::DamageData{1e6f, 1, 0, true, {}});
        world.Step(kFrame);
        world.Step(kFrame);
        EXPECT_FLOAT_EQ(elixir->CurrentValue() - before, c.elixirGain);
        EXPECT_EQ(counters->OrcKill, c.orcKill);
        EXPECT_EQ(counters->BossKill, c.bossKill);
        EXPECT_EQ(counters->HumanKill, c.humanKill);
        EXPECT_EQ(counters->HumanSummoned, c.humanSummoned);
        EXPECT_EQ(seenOrcKill, 1);
    }
}

TEST_F(Death, CreatesTheElixirEffectWhereTheOrcDied) {
    SoldierController& soldier = Soldier(Team::Orc, nullptr, {7, 0, 3});
    // The template builds an empty object, as only its name and position matter here. It must be
    // set before the killing blow, because the effect is created at death.
    soldier.pfNormalElixirPS = eng::MakeTemplate("NormalElixir", [](eng::Object&) {});
    world.Step(kFrame);
    soldier.Owner().Get<core::HealthModule>()->TakeDamage(core::DamageData{1e6f, 1, 0, true, {}});
    world.Step(kFrame);
    eng::Object* effect = world.FindObject("NormalElixir");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Position(), glm::vec3(7, 0, 3));
}

}  // namespace
}  // namespace lanes_test
