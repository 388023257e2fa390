/*
 * Tests the attack methods one by one, with the test calling begin, start, stop and end in place
 * of a targeting module and an animation. The laser is the exception: it runs under a real battle
 * module that chooses its target. Methods that shoot get a motionless projectile, so a shot can be
 * read from the world after it was fired, while direct damage is read from the hit lists of the
 * dummies. Time moves only when a test steps the world, which makes intervals countable in frames.
 */
#include "BattleFixture.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Effects/LaserController.h"
#include "game/Scripts/Game/Entities/BattleMethods/LaserAttackMethod.h"
#include "game/Scripts/Game/Entities/BattleMethods/LightningAttackMethod.h"
#include "game/Scripts/Game/Entities/BattleMethods/MeleeAttackMethod.h"
#include "game/Scripts/Game/Entities/BattleMethods/MultiRangeAttackMethod.h"
#include "game/Scripts/Game/Entities/BattleMethods/RainProjectileAttackMethod.h"
#include "game/Scripts/Game/Entities/Modules/EntityBattleModule.h"
#include "game/Scripts/Game/GameLightning.h"
#include "game/Scripts/Game/Projectiles/ArrowProjectile.h"

namespace battle_test {
namespace {

// The time is that of the collection, so it can lag behind the firing by up to one step.
struct Shot {
    double time;
    glm::vec3 aim;
    glm::vec3 from;
};

struct AttackMethodTest : BattleWorld {
    // A projectile that never moves nor hits: it only shows where it was fired from and at.
    eng::TemplateRef still =
        eng::MakeTemplate("Still", [](eng::Object& root) { root.Add<ArrowProjectile>(); });
    std::vector<Shot> shots;
    std::vector<eng::InstanceId> seen;

    // Projectiles stay in the world, so those already counted are skipped by id. It has to run
    // after each step, or shots from different steps would get the same time.
    void CollectShots() {
        for (Projectile* p : world.FindAll<Projectile>()) {
            if (std::find(seen.begin(), seen.end(), p->Owner().Id()) != seen.end()) continue;
            seen.push_back(p->Owner().Id());
            shots.push_back({world.GetTime().time, p->TargetPosition(), p->Owner().Position()});
        }
    }

    template <class M>
    M& MakeShooter(glm::vec3 position) {
        eng::World::Batch batch(world);
        Dummy& d = Spawn("Shooter", Team::Human, position);
        auto& m = d.Owner().Add<M>();
        m.pfProjectile = still;
        // With the detection point off, a shot aims at the entity's own position, which the tests
        // can compare with plain coordinates.
        m.targetDetectionPoint = false;
        return m;
    }
};

TEST_F(AttackMethodTest, MeleeHitsEachEnemyOncePerWindowAndNeverItsOwnSide) {
    MeleeAttackMethod* melee;
    {
        eng::World::Batch batch(world);
        Dummy& self = Spawn("Self", Team::Human, {0, 0, 0});
        melee = &self.Owner().Add<MeleeAttackMethod>();
        melee->characterLayer = eng::LayerMask::GetMask({"Entity"});
        eng::Object& p1 = world.Create("P1", &self.Owner());
        // The two points span the strike along z from 0.6 to 2.0, which ends in the centre of the
        // enemy.
        p1.SetLocalPosition({0, 0, 0.6f});
        eng::Object& p2 = world.Create("P2", &self.Owner());
        p2.SetLocalPosition({0, 0, 2.0f});
        melee->hitPoint1 = &p1;
        melee->hitPoint2 = &p2;
        melee->effectReferencePoint = &p1;
    }
    Dummy& enemy = Spawn("Enemy", Team::Orc, {0, 0, 2});
    // Its sphere comes within 0.3 of the strike line (0.8 less the radius of 0.5), so it stands
    // close to the blow on the attacker's own side.
    Dummy& friendly = Spawn("Friend", Team::Human, {0.8f, 0, 1.2f});
    melee->OnAttackBegin(&enemy.Owner(), enemy.Owner().Position());
    // Begin occupies the method until OnAttackEnd, even though no damage is possible before
    // OnAttackStart.
    EXPECT_FALSE(melee->IsAvailable());
    Run(0.1f);
    EXPECT_TRUE(enemy.hits.empty());  // the window is not open yet
    melee->OnAttackStart();
    // Ten steps with the window open still give one hit, as an enemy already struck isn't struck
    // again in the same window.
    Run(0.2f);
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_EQ(enemy.hits[0].first.Damage, 10);
    ASSERT_TRUE(enemy.hits[0].second.has_value());
    // The enemy's centre is at 2 and its radius 0.5, so the side facing the attacker is at 1.5.
    EXPECT_NEAR(enemy.hits[0].second->HitPoint.z, 1.5f, 1e-3f);  // the enemy's surface
    // The recorded normal runs along +z, the direction of the blow from the attacker to the enemy.
    EXPECT_NEAR(enemy.hits[0].second->HitNormal.z, 1.0f, 1e-3f);
    EXPECT_TRUE(friendly.hits.empty());
    melee->OnAttackStop();
    Run(0.1f);
    melee->OnAttackStart();
    Run(0.1f);
    EXPECT_EQ(enemy.hits.size(), 2u);  // a new window hits again
    melee->OnAttackStop();
    melee->OnAttackEnd();
    EXPECT_TRUE(melee->IsAvailable());
}

TEST_F(AttackMethodTest, MultiShotAimsEachExtraShotFurtherAlongTheLineAtIntervals) {
    auto& multi = MakeShooter<MultiRangeAttackMethod>({0, 0, 0});
    // The extra points lie at x = -1, 0 and 1 and are used in this order, so extra shot i leaves
    // from x = i - 2.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        eng::Object& point = world.Create("Extra", &multi.Owner());
        point.SetLocalPosition({x, 1, 0});
        multi.additionalAttackPoint.emplace_back(&point);
    }
    Dummy& enemy = Spawn("Enemy", Team::Orc, {0, 0, 10});
    const double start = world.GetTime().time;
    multi.OnAttackBegin(&enemy.Owner(), enemy.Owner().Position());
    multi.OnAttackStart();
    // The first shot is fired inside OnAttackStart, so it is collected before time moves and the
    // list begins with it.
    CollectShots();
    // 70 steps of 0.01 s make 0.7 s, enough for the last extra shot at 0.6 s.
    for (int i = 0; i < 70; ++i) {
        world.Step(0.01f);
        CollectShots();
    }
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0].aim, glm::vec3(0, 0, 10));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // Each extra shot aims one unit beyond the previous one: the second comes at 0.4 s and
        // aims at z = 12.
        EXPECT_NEAR(shots[i].aim.z, 10.0f + static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(shots[i].time - start, 0.2 * i, 0.011);
        EXPECT_NEAR(shots[i].from.x, static_cast<float>(i - 2), 1e-5f);
    }
}

TEST_F(AttackMethodTest, RainFiresElevenShotsScatteredWithinTheAccuracy) {
    auto& rain = MakeShooter<RainProjectileAttackMethod>({0, 0, 0});
    rain.accuracy = 1.5f;
    Dummy& enemy = Spawn("Enemy", Team::Orc, {0, 0, 10});
    rain.OnAttackBegin(&enemy.Owner(), enemy.Owner().Position());
    rain.OnAttackStart();
    CollectShots();
    // 2.5 s cover the whole rain: eleven shots have ten gaps, which together take 2 s, so about
    // 0.2 s each.
    for (int i = 0; i < 250; ++i) {
        world.Step(0.01f);
        CollectShots();
    }
    ASSERT_EQ(shots.size(), 11u);
    bool scattered = false;
    for (const Shot& s : shots) {
        EXPECT_LE(glm::distance(s.aim, glm::vec3(0, 0, 10)), 1.5f + 1e-4f);
        // One aim clearly off the centre is enough, as a random shot may also land near it.
        scattered = scattered || glm::distance(s.aim, glm::vec3(0, 0, 10)) > 0.01f;
    }
    EXPECT_TRUE(scattered);
    EXPECT_NEAR(shots.back().time - shots.front().time, 2.0, 0.05);
}

TEST_F(AttackMethodTest,
       RangedShotGoesToTheLaunchPositionWhenTheTargetIsGoneAndFiresAtEachCallWithoutAnimation) {
    auto& range = MakeShooter<RangeAttackMethod>({0, 0, 0});
    Dummy& enemy = Spawn("Enemy", Team::Orc, {3, 0, 7});
    range.OnAttackBegin(&enemy.Owner(), enemy.Owner().Position());
    EXPECT_FALSE(range.IsAvailable());
    world.Destroy(enemy.Owner());
    // The step lets the destruction take effect, so that OnAttackStart no longer finds its target.
    world.Step(0.02f);
    range.OnAttackStart();
    CollectShots();
    ASSERT_EQ(shots.size(), 1u);
    // With the target gone, the shot uses the position handed to OnAttackBegin.
    EXPECT_EQ(shots[0].aim, glm::vec3(3, 0, 7));
    range.OnAttackEnd();
    EXPECT_TRUE(range.IsAvailable());

    // Without an animation nobody calls OnAttackStart, so OnAttackBegin fires by itself and leaves
    // the method free. Two calls add two shots to the one before, which makes three.
    range.hasAnimation = false;
    range.OnAttackBegin(nullptr, {1, 0, 1});
    range.OnAttackBegin(nullptr, {1, 0, 1});
    CollectShots();
    EXPECT_EQ(shots.size(), 3u);
    EXPECT_TRUE(range.IsAvailable());
}

TEST_F(AttackMethodTest, LaserRampsItsDamageAndResetsWhenTheTargetIsGone) {
    EntityBattleModule* module;
    LaserAttackMethod* laser;
    {
        eng::World::Batch batch(world);
        Dummy& self = Spawn("Laser", Team::Human, {0, 0, 0});
        module = &self.Owner().Add<EntityBattleModule>();
        module->targetEntity = true;
        laser = &self.Owner().Add<LaserAttackMethod>();
        // A hit every 0.5 s is 16 frames of 1/32 s. The boost of 10 adds 1 to the base damage of
        // 10 with each hit, until five steps up hold it at 15.
        laser->hitDuration = 0.5f;
        laser->maxHitCount = 5;
        laser->hitDamageBoost = 10;
        eng::Object& beam = world.Create("Beam", &self.Owner());
        beam.Add<eng::LineRenderer>();
        auto& controller = beam.Add<LaserController>();
        controller.lineRenderer = beam.Get<eng::LineRenderer>();
        laser->laser = &controller;
    }
    Dummy& enemy = Spawn("Enemy", Team::Orc, {0, 0, 5});
    // The eight hits below add up to 105, so the default health of 100 would run out before the
    // end.
    enemy.maxHealth = enemy.health = 1000;
    // Frames of 1/32 s add up exactly: the choice comes at frame 4, then a hit every 16 frames.
    constexpr float dt = 1.0f / 32;
    // Two frames are fewer than the four until a target is chosen, so the beam must still be
    // hidden.
    Run(2 * dt, dt);
    EXPECT_FALSE(laser->laser->Owner().IsShown());
    // This brings the count to 122 frames, with hits at 4, 20, 36, 52, 68, 84, 100 and 116; the
    // ninth would come at 132.
    Run(120 * dt, dt);
    std::vector<float> damage;
    for (const auto& h : enemy.hits)
        damage.push_back(h.first.Damage);
    const std::vector<float> expected = {10, 11, 12, 13, 14, 15, 15, 15};
    ASSERT_EQ(damage.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(damage[i], expected[i], 1e-4f) << i;
    EXPECT_TRUE(laser->laser->Owner().IsShown());
    // Point 1 is the far end of the beam and has to lie on the target.
    EXPECT_EQ(laser->laser->lineRenderer->GetPosition(1), glm::vec3(0, 0, 5));

    world.Destroy(enemy.Owner());
    Run(2 * dt, dt);
    EXPECT_EQ(laser->HitCount(), 0);
    EXPECT_FALSE(laser->laser->Owner().IsShown());
    Dummy& next = Spawn("Next", Team::Orc, {0, 0, 4});
    Run(5 * dt, dt);
    ASSERT_EQ(next.hits.size(), 1u);  // the first hit lands on the first frame with the target
    // The ramp starts again with a new target, so the damage is back at 10.
    EXPECT_NEAR(next.hits[0].first.Damage, 10, 1e-4f);
}

TEST_F(AttackMethodTest, LightningDrawsABoltAtEachBeginAndHurtsOncePerAttack) {
    LightningAttackMethod* lightning;
    {
        eng::World::Batch batch(world);
        Dummy& self = Spawn("Mage", Team::Human, {0, 0, 0});
        self.damage = 30;
        lightning = &self.Owner().Add<LightningAttackMethod>();
        lightning->pfLightning = eng::MakeTemplate("Bolt", [](eng::Object& root) {
            root.Add<eng::LineRenderer>();
            root.Add<GameLightning>();
        });
    }
    Dummy& enemy = Spawn("Enemy", Team::Orc, {0, 0, 6});
    // The targeting module's call and the visual's, in one frame.
    lightning->OnAttackBegin(&enemy.Owner(), enemy.Owner().Position());
    lightning->OnAttackBegin(&enemy.Owner(), enemy.Owner().Position());
    // Both calls draw a bolt, but the damage is dealt once within a frame.
    EXPECT_EQ(world.FindAll<GameLightning>().size(), 2u);
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_EQ(enemy.hits[0].first.Damage, 30);
    EXPECT_TRUE(lightning->IsAvailable());
    // The next frame makes the following begin a new attack, which hurts again without an
    // OnAttackEnd in between.
    world.Step(0.02f);
    lightning->OnAttackBegin(&enemy.Owner(), enemy.Owner().Position());
    EXPECT_EQ(enemy.hits.size(), 2u);
    // The bolts remove themselves after their duration, which is shorter than 0.6 s.
    Run(0.6f);
    EXPECT_TRUE(world.FindAll<GameLightning>().empty());
}

}  // namespace
}  // namespace battle_test
