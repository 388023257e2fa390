/*
 * Drives EntityBattleModule in small worlds and checks how it picks a target, decides that it may
 * attack and paces its launches. The choice among enemies in detection range comes first, then
 * reach and, if required, facing, then the attack period and whether the method is still busy. The
 * tests see the outcome through ClosestTarget, HasAttackRange, the OnAttackOnTarget event and the
 * log of a RecordingMethod. Step lengths matter here, because the timers start again from zero
 * instead of keeping the excess.
 */
#include <cmath>

#include "BattleFixture.h"
#include "game/Scripts/Game/Entities/Modules/EntityBattleModule.h"
#include "tests/support/Frames.h"

namespace battle_test {
namespace {

struct TargetingTest : BattleWorld {
    std::vector<std::string> log;

    // Non-owning pointers to components of one object in the world; method is null when it was
    // left out.
    struct Attacker {
        Dummy* stats;
        EntityBattleModule* module;
        RecordingMethod* method;
    };

    // An Human attacker facing +z with a recording attack method; `withMethod` false leaves it out.
    Attacker MakeAttacker(glm::vec3 position = {0, 0, 0}, bool withMethod = true) {
        // The batch spans the stats, the module and the method, so the attacker is put together as
        // one unit although the method is added last.
        eng::World::Batch batch(world);
        Dummy& stats = Spawn("Attacker", Team::Human, position);
        auto& module = stats.Owner().Add<EntityBattleModule>();
        module.targetEntity = true;
        RecordingMethod* method = nullptr;
        if (withMethod) {
            method = &stats.Owner().Add<RecordingMethod>();
            method->log = &log;
            // The attack ends as soon as it begins, so a busy method does not hold back the next
            // launch.
            method->endOnBegin = true;
        }
        return {&stats, &module, method};
    }
};

TEST_F(TargetingTest, ChoosesEveryTenthOfASecondWithoutCarryingTheExcess) {
    Attacker a = MakeAttacker();
    Dummy& far = Spawn("Far", Team::Orc, {0, 0, 6});
    // 0.07 s is short of 0.1 s, so nothing is chosen yet. The second step makes 0.14 s: the choice
    // is made and the timer goes to 0, not to 0.04.
    world.Step(0.07f);
    EXPECT_EQ(a.module->ClosestTarget(), nullptr);
    EXPECT_FLOAT_EQ(a.module->CheckTime(), 0.07f);
    world.Step(0.07f);
    EXPECT_EQ(a.module->ClosestTarget(), &far.Owner());
    EXPECT_FLOAT_EQ(a.module->CheckTime(), 0.0f);
    // A closer enemy is only seen at the next choice, 0.1 s after the last one, not 0.06 s.
    Dummy& near = Spawn("Near", Team::Orc, {0, 0, 3});
    // Had 0.04 s been carried over, this step would reach 0.11 s and already pick the near enemy.
    world.Step(0.07f);
    EXPECT_EQ(a.module->ClosestTarget(), &far.Owner());
    world.Step(0.07f);
    EXPECT_EQ(a.module->ClosestTarget(), &near.Owner());
}

// Both enemies start 4 away, the first on x and the second on z, so only what a case changes can
// break the tie. With a minimum range of 4.5, for example, enemies at 4 and 4.4 are both refused
// and no target is left.
TEST_F(TargetingTest, ChoiceSkipsFriendsHiddenAndTooCloseEnemiesAndTiesGoToTheFirstCollider) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas that capture nothing, so a case reaches the
        // dummies through these parameters.
        void (*setUp)(Dummy& first, Dummy& second, Dummy& self);
        int expected;  // 0 none, 1 first, 2 second
    };
    const Case cases[] = {
        {"tie goes to the first collider", [](Dummy&, Dummy&, Dummy&) {}, 1},
        {"same side is no target", [](Dummy& f, Dummy&, Dummy&) { f.team = Team::Human; }, 2},
        {"undetectable is skipped", [](Dummy& f, Dummy&, Dummy&) { f.detectable = false; }, 2},
        {"minimum range refuses near targets",
         [](Dummy& f, Dummy& s, Dummy& self) {
             self.minRange = 4.5f;
             f.Owner().SetPosition({0, 0, 4});
             s.Owner().SetPosition({0, 0, 4.4f});
         },
         0},
        {"detection sphere limits the choice", [](Dummy&, Dummy&, Dummy& self) { self.detectionRange = 3; },
         0},
        {"the closer one wins",
         [](Dummy& f, Dummy&, Dummy&) {
             f.Owner().SetPosition({0, 0, 4.5f});
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        eng::InstallPhysics(w);
        // Builds in w, the case's own world, so colliders from earlier cases cannot be chosen.
        auto spawn = [&](const char* name, Team team, glm::vec3 p) -> Dummy& {
            eng::Object& o = w.Create(name);
            o.SetLayer(Layer("Entity"));
            o.SetPosition(p);
            o.Add<eng::SphereCollider>();
            auto& d = o.Add<Dummy>();
            d.team = team;
            return d;
        };
        Dummy* selfStats;
        EntityBattleModule* modulePtr;
        {
            eng::World::Batch batch(w);
            selfStats = &spawn("Self", Team::Human, {0, 0, 0});
            modulePtr = &selfStats->Owner().Add<EntityBattleModule>();
            modulePtr->targetEntity = true;
        }
        Dummy& self = *selfStats;
        EntityBattleModule& module = *modulePtr;
        Dummy& first = spawn("First", Team::Orc, {4, 0, 0});
        Dummy& second = spawn("Second", Team::Orc, {0, 0, 4});
        // The change has to come before the step, whose 0.1 s is just enough for one choice.
        c.setUp(first, second, self);
        w.Step(0.1f);
        eng::Object* expected = c.expected == 0   ? nullptr
                                : c.expected == 1 ? &first.Owner()
                                                  : &second.Owner();
        EXPECT_EQ(module.ClosestTarget(), expected);
    }
}

// Melee measures to the target's surface against a reach of 2: 2.5 - 0.6 = 1.9 is within it, 3.5 -
// 0.5 = 3 is not.
TEST_F(TargetingTest, RangedReachIsTheDetectionSphereAndMeleeReachIsTheTargetsSurface) {
    struct Case {
        bool isRange;
        float distance;
        float radius;
        bool attacks;
    };
    const Case cases[] = {
        {true, 8, 0.5f, true},      // far beyond MaxAttackRange 2, inside detection 10
        {false, 8, 0.5f, false},    // melee: out of reach
        {false, 2.5f, 0.6f, true},  // centre at 2.5, surface at 1.9
        {false, 3.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        eng::World w;
        eng::InstallPhysics(w);
        std::vector<std::string> calls;
        eng::Object* self;
        EntityBattleModule* module;
        {
            eng::World::Batch batch(w);
            self = &w.Create("Self");
            self->SetLayer(Layer("Entity"));
            self->Add<eng::SphereCollider>();
            self->Add<Dummy>().team = Team::Human;
            module = &self->Add<EntityBattleModule>();
            module->targetEntity = true;
            module->isRange = c.isRange;
            auto& method = self->Add<RecordingMethod>();
            method.log = &calls;
        }
        eng::Object& enemy = w.Create("Enemy");
        enemy.SetLayer(Layer("Entity"));
        enemy.SetPosition({0, 0, c.distance});
        enemy.Add<eng::SphereCollider>().radius = c.radius;
        enemy.Add<Dummy>().team = Team::Orc;
        // 1.2 s leaves time for the choice at 0.1 s and for a launch after it.
        for (int i = 0; i < 60; ++i)
            w.Step(0.02f);
        EXPECT_EQ(!calls.empty(), c.attacks) << c.isRange << " " << c.distance;
        EXPECT_EQ(module->HasAttackRange(), c.attacks);
    }
}

TEST_F(TargetingTest, RotationRequiredAttacksOnlyWithinTenDegreesAndTurnsByTheFrameFraction) {
    for (const auto& [degrees, attacks] : {std::pair{11.0f, false}, std::pair{9.0f, true}}) {
        log.clear();
        // Puts the attackers of the two passes at z = -210 and z = -190, so the enemy left over
        // from the first pass is about 15 away from the second attacker, outside its detection
        // range of 10.
        Attacker a = MakeAttacker({0, 0, -100 - degrees * 10});
        a.module->hasRotationRequired = true;
        // Without turning the angle stays as set up; otherwise 11 degrees would shrink below 10
        // during the run and the attack would be allowed.
        a.module->rotationSpeed = 0;
        const glm::vec3 origin = a.stats->Owner().Position();
        const float r = glm::radians(degrees);
        Spawn("Enemy", Team::Orc, origin + glm::vec3(std::sin(r), 0, std::cos(r)) * 5.0f);
        Run(1.5f);
        EXPECT_EQ(!log.empty(), attacks) << degrees;
        world.Destroy(a.stats->Owner());
        world.Step(0.02f);
    }
    log.clear();
    Attacker a = MakeAttacker({50, 0, 0});
    a.module->hasRotationRequired = true;
    Spawn("Enemy", Team::Orc, glm::vec3(50, 0, 0) + glm::vec3(5, 0, 0));
    world.Step(0.1f);  // the choice, then a turn by 0.1 x 5 = half way
    const glm::vec3 f = a.stats->Owner().Forward();
    // The enemy stands 90 degrees from +z, so half way is 45, still too far off for an attack.
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 45.0f, 1.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(TargetingTest, CadenceIsOnePeriodRestartedAtEachLaunchAndWaitsForABusyMethod) {
    Attacker a = MakeAttacker();
    a.stats->attackSpeed = 2;
    Spawn("Enemy", Team::Orc, {0, 0, 5});
    std::vector<double> launches;
    a.module->OnAttackOnTarget().Add(
        [&](eng::Object*, glm::vec3) { launches.push_back(world.GetTime().time); });
    // An attack speed of 2 makes a period of 0.5 s; 16 frames give 0.48 s and 17 give 0.51 s.
    // Carrying the excess would mix in shorter gaps, which the loop below would catch.
    test_support::StepFrames(world, 70, 0.03f);
    ASSERT_GE(launches.size(), 3u);
    // 17 frames of 0.03 s each time: the excess over 0.5 s is not carried over.
    for (std::size_t i = 1; i < launches.size(); ++i)
        EXPECT_NEAR(launches[i] - launches[i - 1], 0.51, 1e-4);

    // From here a launch leaves the method busy, so the 2 s that follow, room for about four
    // periods, may bring only one.
    a.method->endOnBegin = false;
    const std::size_t before = launches.size();
    Run(2);
    EXPECT_EQ(launches.size(), before + 1);  // busy until told the attack ended
    // The period ran out while the method was busy, so the launch comes in the very next step and
    // not half a second later.
    a.method->OnAttackEnd();
    world.Step(0.02f);
    EXPECT_EQ(launches.size(), before + 2);  // a full period has passed: at once
}

// The attackers stand 20 apart, beyond the detection range of 10, so each sees just its own enemy.
// An attack speed of 0 has no finite period and must mean no launch.
TEST_F(TargetingTest, WithoutAMethodOrAttackSpeedItTargetsButNeverLaunches) {
    Attacker noMethod = MakeAttacker({0, 0, 0}, false);
    Attacker still = MakeAttacker({20, 0, 0});
    still.stats->attackSpeed = 0;
    Spawn("Enemy", Team::Orc, {0, 0, 4});
    Spawn("Enemy2", Team::Orc, {20, 0, 4});
    int launches = 0;
    noMethod.module->OnAttackOnTarget().Add([&](eng::Object*, glm::vec3) { ++launches; });
    still.module->OnAttackOnTarget().Add([&](eng::Object*, glm::vec3) { ++launches; });
    Run(3);
    EXPECT_NE(noMethod.module->ClosestTarget(), nullptr);
    // Being in range depends on the target alone, even with no method to make use of it.
    EXPECT_TRUE(noMethod.module->HasAttackRange());
    EXPECT_EQ(launches, 0);
}

TEST_F(TargetingTest, LaunchGivesTheTargetsTransformPositionNotItsDetectionPoint) {
    Attacker a = MakeAttacker();
    Dummy& enemy = Spawn("Enemy", Team::Orc, {0, 0, 5});
    enemy.detectionOffset = glm::vec3(0, 1.5f, 0);
    // A value that no launch here produces, so the check fails if the event never fires.
    glm::vec3 launched{-1};
    a.module->OnAttackOnTarget().Add([&](eng::Object*, glm::vec3 p) { launched = p; });
    Run(1.5f);
    EXPECT_EQ(launched, glm::vec3(0, 0, 5));
    // GetTargetPosition adds the detection offset, 0 + 1.5 on y, while the event passes the bare
    // transform position.
    EXPECT_EQ(a.module->GetTargetPosition(enemy.Owner()), glm::vec3(0, 1.5f, 5));
}

}  // namespace
}  // namespace battle_test
