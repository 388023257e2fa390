/*
 * Fires arrows, cannon balls and fireballs through a physics world and checks whom they hurt, what
 * they spawn and when they end. Fire places a shot, gives it a body, sets its speed and mask and
 * calls Init; the tests then advance the world and read the hits that Dummy targets recorded. The
 * last two tests run Explosion and DamageField on their own, without a projectile. A shot may be
 * destroyed during a run, so the tests that check its end take its InstanceId beforehand and ask
 * the Registry instead of touching the reference.
 */
#include "BattleFixture.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Explosion/DamageField.h"
#include "game/Scripts/Game/Explosion/Explosion.h"
#include "game/Scripts/Game/Projectiles/ArrowProjectile.h"
#include "game/Scripts/Game/Projectiles/CanonProjectile.h"
#include "game/Scripts/Game/Projectiles/FireballProjectile.h"

namespace battle_test {
namespace {

// The body of a projectile: a small trigger on a layer nothing aims at, moved by its rigid body.
void AddBody(eng::Object& o, bool gravity) {
    o.SetLayer(Layer("Projectile"));
    auto& c = o.Add<eng::SphereCollider>();
    c.radius = 0.05f;
    c.isTrigger = true;
    o.Add<eng::Rigidbody>().SetUseGravity(gravity);
}

eng::LayerMask Mask(std::initializer_list<std::string_view> names) {
    return eng::LayerMask::GetMask(names);
}

struct ProjectileTest : BattleWorld {
    DamageData Damage(float amount) {
        DamageData d;
        d.Damage = amount;
        return d;
    }

    // Init receives the aim but no start point, so the object is positioned before the call, and
    // speed, type and mask are set first too. The world owns the returned component, so the
    // reference is good only while the shot lives.
    template <class T>
    T& Fire(glm::vec3 from, glm::vec3 aim, Team team, float damage, bool gravity = false,
            Projectile::EType type = Projectile::EType::Normal) {
        eng::Object& o = world.Create("Shot");
        o.SetPosition(from);
        AddBody(o, gravity);
        auto& p = o.Add<T>();
        p.speed = 20;
        p.type = type;
        p.hitMask = Mask({"Entity", "Structure", "Wall", "Ground"});
        p.Init(team, Damage(damage), aim, nullptr, false);
        return p;
    }

    eng::TemplateRef ExplosionTemplate(float radius) {
        return eng::MakeTemplate("Explosion", [radius](eng::Object& root) {
            auto& e = root.Add<Explosion>();
            e.entityLayer = eng::LayerMask::GetMask({"Entity"});
            e.damageRadius = radius;
        });
    }
};

// The enemy's centre is at x = 6 and its sphere has a radius of 0.5, so the arrow meets it at 5.5.
// It must then hang under the stick point as a kinematic body.
TEST_F(ProjectileTest, ArrowPassesItsOwnSideAndSticksInTheFirstEnemy) {
    Dummy& friendly = Spawn("Human", Team::Human, {3, 1, 0});
    Dummy& enemy = Spawn("Orc", Team::Orc, {6, 1, 0});
    eng::Object& stick = world.Create("Stick", &enemy.Owner());
    enemy.stickParent = &stick;
    auto& arrow = Fire<ArrowProjectile>({0, 1, 0}, {10, 1, 0}, Team::Human, 12);
    Run(1);
    EXPECT_TRUE(friendly.hits.empty());
    ASSERT_EQ(enemy.hits.size(), 1u);
    ASSERT_TRUE(enemy.hits[0].second.has_value());
    EXPECT_NEAR(enemy.hits[0].second->HitPoint.x, 5.5f, 1e-3f);
    // The recorded normal points along the flight, +x, although the struck side of the sphere
    // faces -x.
    EXPECT_NEAR(enemy.hits[0].second->HitNormal.x, 1.0f, 1e-3f);
    EXPECT_EQ(arrow.Owner().Parent(), &stick);
    EXPECT_TRUE(arrow.Get<eng::Rigidbody>()->IsKinematic());
    EXPECT_NEAR(arrow.Owner().Position().x, 6.0f, 1e-3f);  // half a unit inside
    const eng::InstanceId id = arrow.Owner().Id();
    // The arrow is a child of the stick point, itself a child of the enemy, so destroying the
    // enemy must take the arrow with it.
    world.Destroy(enemy.Owner());
    world.Step(0.02f);
    EXPECT_FALSE(eng::Registry::Alive(id));
}

TEST_F(ProjectileTest, ArrowEndsAtOnceOnAStructureWithoutStickPointAndStaysMinuteInScenery) {
    Dummy& structure = Spawn("Crystal", Team::Orc, {4, 1, 0});
    structure.Owner().SetLayer(Layer("Structure"));
    auto& first = Fire<ArrowProjectile>({0, 1, 0}, {10, 1, 0}, Team::Human, 5);
    const eng::InstanceId firstId = first.Owner().Id();
    Run(0.5f);
    EXPECT_EQ(structure.hits.size(), 1u);
    EXPECT_FALSE(eng::Registry::Alive(firstId));

    eng::Object& wall = Wall({0, 1, 20}, {4, 4, 1});
    auto& second = Fire<ArrowProjectile>({0, 1, 10}, {0, 1, 30}, Team::Human, 5);
    const eng::InstanceId secondId = second.Owner().Id();
    Run(1);
    EXPECT_EQ(second.Owner().Parent(), &wall);
    // With the one second already run this makes 59 s since the shot, and the next run makes 61 s.
    // The arrow meets the wall after roughly half a second, so a stay of one minute ends between
    // the two checks.
    Run(58, 0.2f);
    EXPECT_TRUE(eng::Registry::Alive(secondId));
    Run(2, 0.2f);
    EXPECT_FALSE(eng::Registry::Alive(secondId));
}

TEST_F(ProjectileTest, AProjectileThatMeetsNothingEndsAfterTenSeconds) {
    auto& arrow = Fire<ArrowProjectile>({0, 1, 0}, {0, 1, 100}, Team::Human, 5);
    const eng::InstanceId id = arrow.Owner().Id();
    // The two runs stop at 9.8 s and 10.4 s, one on either side of the limit.
    Run(9.8f, 0.2f);
    EXPECT_TRUE(eng::Registry::Alive(id));
    Run(0.6f, 0.2f);
    EXPECT_FALSE(eng::Registry::Alive(id));
}

TEST_F(ProjectileTest, AStillProjectileStillCastsItsRayAlongItsForward) {
    // One unit ahead on +z, the forward of an unrotated object, so the ray can reach its surface
    // without the arrow moving.
    Dummy& enemy = Spawn("Orc", Team::Orc, {0, 1, 1});
    // Aimed at its own position: no velocity, so it neither steers nor turns.
    auto& arrow = Fire<ArrowProjectile>({0, 1, 0}, {0, 1, 0}, Team::Human, 5);
    const eng::InstanceId id = arrow.Owner().Id();
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(enemy.hits.size(), 1u);
    EXPECT_FALSE(eng::Registry::Alive(id));  // an entity without a stick point
}

// The ball comes down near (10, 0, 0). The near dummy is about 1 away, inside the blast radius of
// 2; the far one is about 6 away, outside it even with its own radius of 0.5 taken off.
TEST_F(ProjectileTest, CannonBallExplodesWhereItLandsAndBallsBelowTheLevelAreDropped) {
    Wall({0, -0.5f, 0}, {100, 1, 100}, "Ground");
    Dummy& near = Spawn("Near", Team::Orc, {10, 0.5f, 1});
    Dummy& far = Spawn("Far", Team::Orc, {10, 0.5f, 6});
    auto& ball = Fire<CanonProjectile>({0, 0.5f, 0}, {10, 0, 0}, Team::Human, 25, true,
                                       Projectile::EType::HeightTarget);
    ball.maxHeight = 3;
    ball.pfExplosion = ExplosionTemplate(2);
    const eng::InstanceId id = ball.Owner().Id();
    Run(4);
    EXPECT_FALSE(eng::Registry::Alive(id));
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_EQ(near.hits[0].first.Damage, 25);
    EXPECT_FALSE(near.hits[0].second.has_value());
    EXPECT_TRUE(far.hits.empty());

    // Flies along z from y = 50, so it is past the ground slab before it has fallen that far and
    // drops on below killHeight.
    auto& lost = Fire<CanonProjectile>({0, 50, 0}, {0, 60, 100}, Team::Human, 25, true);
    lost.killHeight = -20;
    const eng::InstanceId lostId = lost.Owner().Id();
    Run(30, 0.2f);
    EXPECT_FALSE(eng::Registry::Alive(lostId));
}

// The enemy takes the full 20 from the fireball itself, the explosion carries 0 and the field gets
// half, 10. The field's team is None, so neither Human nor Orc matches it and is spared.
TEST_F(ProjectileTest, FireballHitsDirectlyAndLeavesAFieldThatSparesNoSide) {
    Dummy& enemy = Spawn("Orc", Team::Orc, {5, 1, 0});
    auto& fireball = Fire<FireballProjectile>({0, 1, 0}, {5, 1, 0}, Team::Human, 20);
    fireball.Owner().SetLocalScale(glm::vec3(2));
    fireball.pfExplosion = ExplosionTemplate(0.1f);
    fireball.pfDamageField = eng::MakeTemplate("Field", [](eng::Object& root) {
        root.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        root.Add<DamageField>().entityLayer = eng::LayerMask::GetMask({"Entity"});
    });
    int raised = 0;
    fireball.OnCollisionEvent.Add([&] { ++raised; });
    Run(0.5f);
    EXPECT_EQ(raised, 1);
    // The explosion or the field may add hits within the run, so only the first entry, the direct
    // one, is pinned down.
    ASSERT_GE(enemy.hits.size(), 1u);
    EXPECT_EQ(enemy.hits[0].first.Damage, 20);
    EXPECT_FALSE(enemy.hits[0].second.has_value());
    const auto explosions = world.FindAll<Explosion>();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->damageData.Damage, 0);
    EXPECT_EQ(explosions[0]->Owner().LocalScale(), glm::vec3(2));
    const auto fields = world.FindAll<DamageField>();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->damageData.Damage, 10);
    EXPECT_EQ(fields[0]->team, Team::None);
    EXPECT_NEAR(fields[0]->Owner().Position().y - fireball.Owner().Position().y, 0.05f, 1e-4f);
    // glm::angle gives the size of the turn without its sign: the template's -90 degrees has to
    // survive the spawn and reads as 90.
    EXPECT_NEAR(glm::angle(fields[0]->Owner().Rotation()), glm::radians(90.0f), 1e-3f);
}

TEST_F(ProjectileTest, ExplosionReachesItsScaledRadiusAndAnEmptyRecordStillHits) {
    struct Case {
        float scale;
        float distance;
        bool hit;
    };
    for (const Case c :
         {Case{1, 1.9f, true}, Case{1, 2.8f, false}, Case{2, 3.3f, true}, Case{2, 5.2f, false}}) {
        // A fresh world for each case keeps earlier victims out of the blast.
        eng::World w;
        eng::InstallPhysics(w);
        eng::Object& victimObject = w.Create("Victim");
        victimObject.SetLayer(Layer("Entity"));
        victimObject.SetPosition({c.distance, 0, 0});
        victimObject.Add<eng::SphereCollider>().radius = 0.5f;
        auto& victim = victimObject.Add<Dummy>();
        eng::Object& boom = w.Create("Boom");
        boom.SetLocalScale(glm::vec3(c.scale));
        auto& explosion = boom.Add<Explosion>();
        explosion.entityLayer = eng::LayerMask::GetMask({"Entity"});
        explosion.damageRadius = 1.5f;
        explosion.hasTeamDamage = true;
        w.Step(0.02f);
        ASSERT_EQ(victim.hits.size(), c.hit ? 1u : 0u) << c.scale << " " << c.distance;
        if (c.hit) {
            // damageData was left unset, so the hit carries 0 damage, but it must still arrive and
            // bring the team flag along.
            EXPECT_EQ(victim.hits[0].first.Damage, 0);
            EXPECT_TRUE(victim.hits[0].first.HasTeamDamage);
        }
    }
}

// The dummies' surfaces lie 0.5 nearer than their centres, at 1.7 and 2.2, so the field's scaled
// radius has to fall between the two. The spared one stands well inside, so only its team can keep
// it from being hit.
TEST_F(ProjectileTest, DamageFieldTicksEveryPeriodOverItsScaledRadiusAndSparesItsTeam) {
    Dummy& inside = Spawn("Inside", Team::Orc, {2.2f, 0, 0});
    Dummy& outside = Spawn("Outside", Team::Orc, {2.7f, 0, 0});
    Dummy& spared = Spawn("Spared", Team::Human, {0.5f, 0, 0});
    eng::Object& o = world.Create("Field");
    o.SetLocalScale(glm::vec3(2));
    auto& field = o.Add<DamageField>();
    field.entityLayer = eng::LayerMask::GetMask({"Entity"});
    field.SetData(Damage(30), Team::Human);
    // SetData halves the damage it is given, so 30 becomes 15 for each tick.
    EXPECT_EQ(field.damageData.Damage, 15);
    constexpr float dt = 1.0f / 32;  // adds up exactly
    // 31 steps of 1/32 s come to 0.96875 s, just short of the period, and the next one makes
    // exactly 1 s. A step such as 0.02 has no exact binary form and could tick a step early or
    // late.
    Run(31 * dt, dt);
    EXPECT_TRUE(inside.hits.empty());
    world.Step(dt);
    EXPECT_EQ(inside.hits.size(), 1u);  // one period after it started running
    Run(32 * dt, dt);
    EXPECT_EQ(inside.hits.size(), 2u);
    EXPECT_TRUE(outside.hits.empty());
    EXPECT_TRUE(spared.hits.empty());
    EXPECT_EQ(inside.hits[0].first.Damage, 15);
}

}  // namespace
}  // namespace battle_test
