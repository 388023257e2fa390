/*
 * Hangs a CharacterVisual or TowerVisual on a dummy entity and checks how it shows team, health,
 * attacks, hits and death. Health and hits flow from the entity into materials and particle
 * effects. Attacks run through OnAttack to the recording method, and for an animated soldier the
 * clip's key frames mark start, stop and end. AddVisual wires a visual up, and the tests of its
 * looks step the world once before they read or trigger anything. The attack order tests compare
 * the method's log, which shows who called it and when.
 */
#include "BattleFixture.h"
#include "content/templates/BattleTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Entities/Modules/EntityBattleModule.h"
#include "game/Scripts/Game/Entities/Visuals/CharacterVisual.h"
#include "game/Scripts/Game/Entities/Visuals/TowerVisual.h"

namespace battle_test {
namespace {

struct VisualTest : BattleWorld {
    // Member initialisers run after the BattleWorld base is built, so world already exists when
    // animation is installed on it.
    eng::Animation& animation = eng::InstallAnimation(world);
    eng::MaterialRef blue = eng::MakeMaterial("Blue", {0, 0, 1, 1});
    eng::MaterialRef red = eng::MakeMaterial("Red", {1, 0, 0, 1});

    // Without a controller no Animator is added, which is how the tower test gets an attack
    // without animation. The visual's parent, renderer list and materials are filled in before the
    // batch ends.
    template <class V>
    V& AddVisual(Dummy& entity, std::shared_ptr<const eng::AnimatorController> controller = nullptr) {
        eng::World::Batch batch(world);
        eng::Object& o = world.Create("Visual", &entity.Owner());
        if (controller) o.Add<eng::Animator>(controller);
        auto& mesh = o.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Capsule));
        auto& v = o.Add<V>();
        v.parent = &entity.Owner();
        v.meshRenderer = {&mesh};
        v.blueMaterial = blue;
        v.redMaterial = red;
        return v;
    }
};

TEST_F(VisualTest, TeamMaterialIsBlueForHumansAndRedForEveryOtherSide) {
    for (const auto& [team, expected] :
         {std::pair{Team::Human, "Blue"}, std::pair{Team::Orc, "Red"}, std::pair{Team::None, "Red"}}) {
        Dummy& entity = Spawn("Entity", team, {0, 0, 0});
        auto& visual = AddVisual<CharacterVisual>(entity);
        world.Step(0.02f);
        EXPECT_EQ(visual.meshRenderer[0]->SharedMaterial()->Name(), expected);
    }
}

// Below full health the amount is 1 - health / 200: 40 gives 0.8 and 60 gives 0.7. At 100 that
// would be 0.5, but full health must show 0. The cases go up and down, so dripping has to stop
// again as well as start.
TEST_F(VisualTest, BloodGrowsAsHealthFallsAndDripsFromHalfHealth) {
    struct Case {
        float health;
        float blood;
        bool drips;
    };
    Dummy& entity = Spawn("Soldier", Team::Human, {0, 0, 0});
    auto& visual = AddVisual<CharacterVisual>(entity);
    eng::Object& drip = world.Create("Drip", &visual.Owner());
    auto& ps = drip.Add<eng::ParticleSystem>();
    // Keeps the system from starting by itself, so that emission comes from the visual.
    ps.main.playOnAwake = false;
    visual.bloodDrippingPS = &ps;
    world.Step(0.02f);
    for (const Case c :
         {Case{40, 0.8f, true}, Case{60, 0.7f, false}, Case{100, 0, false}, Case{50, 0.75f, true}}) {
        // One more than the case wants, because the hit below takes 1 off again.
        entity.health = c.health + 1;
        // A hit without a hit record: no effect, but blood is still updated.
        DamageData hit;
        hit.Damage = 1;
        entity.TakeDamage(hit);
        EXPECT_NEAR(visual.meshRenderer[0]->Material().GetFloat("_BloodAmount", -1), c.blood, 1e-5f)
            << c.health;
        EXPECT_EQ(ps.IsEmitting(), c.drips) << c.health;
    }
    // The amount must sit on this renderer's own copy of the material; on the shared one it would
    // also stain other meshes that use the team material.
    EXPECT_TRUE(visual.meshRenderer[0]->HasMaterialInstance());
}

// The level rises at 75, 50 and 25 percent, and the boundary itself belongs to the higher level:
// 76 gives 0 and 75 gives 1. At 25 the level would be 3, but with three textures it is held at 2,
// the last index.
TEST_F(VisualTest, CracksFollowHealthQuartersAndAShortListKeepsItsLastTexture) {
    Dummy& entity = Spawn("Tower", Team::Orc, {0, 0, 0});
    auto& visual = AddVisual<TowerVisual>(entity);
    std::vector<eng::TextureRef> textures;
    for (int i = 0; i < 3; ++i)
        textures.push_back(
            std::make_shared<eng::Texture>(eng::Texture{"Crack" + std::to_string(i), 1, 1, {0, 0, 0, 255}}));
    visual.crackTextureList = textures;
    world.Step(0.02f);
    auto& material = visual.meshRenderer[0]->Material();
    EXPECT_EQ(material.GetFloat("_CrackTilling"), 20);
    EXPECT_EQ(visual.CurrentCrackLevel(), 0);
    EXPECT_EQ(material.GetTexture("_BaseCrackMap"), textures[0]);
    struct Case {
        float health;
        int level;
    };
    for (const Case c :
         {Case{76, 0}, Case{75, 1}, Case{50, 2}, Case{26, 2}, Case{25, 2}, Case{10, 2}, Case{90, 0}}) {
        // Health is set directly, without a hit, so the tower has to pick it up during the step.
        entity.health = c.health;
        world.Step(0.02f);
        EXPECT_EQ(visual.CurrentCrackLevel(), c.level) << c.health;  // level 3 has no texture here
        EXPECT_EQ(material.GetTexture("_BaseCrackMap"), textures[static_cast<std::size_t>(c.level)]);
    }
    // The static function takes only the health fraction and knows no texture list, so its result
    // is not held back.
    EXPECT_EQ(TowerVisual::CrackLevel(0.25f), 3);
}

// Speed is the clip length times the attack speed, capped at 3: 2 * 4 = 8 becomes 3. Attack speeds
// below 1 count as 1, so a 2 s clip at 0.5 plays at 2, not at 1.
TEST_F(VisualTest, AttackAnimationSpeedFillsOnePeriodAndIsCappedAtThree) {
    struct Case {
        float attackSpeed;
        float clipLength;
        float expected;
    };
    for (const Case c : {Case{4, 2, 3}, Case{2, 1, 2}, Case{0.5f, 2, 2}, Case{1, 0.5f, 0.5f}}) {
        Dummy& entity = Spawn("Soldier", Team::Human, {0, 0, 0});
        entity.attackSpeed = c.attackSpeed;
        auto& visual = AddVisual<CharacterVisual>(
            entity, content::SoldierAnimator(content::AttackKind::Melee, c.clipLength));
        EXPECT_FLOAT_EQ(visual.AttackAnimationSpeed(), c.expected) << c.attackSpeed << " " << c.clipLength;
    }
}

// An attack begins the method twice, first from the module and then from the visual, with the
// event between the two. Start, stop and end then follow from the clip's key frames.
TEST_F(VisualTest, OneAttackRunsModuleThenEventThenVisualThenTheThreeKeyFrames) {
    std::vector<std::string> log;
    Dummy* entity;
    EntityBattleModule* module;
    RecordingMethod* method;
    {
        eng::World::Batch batch(world);
        entity = &Spawn("Soldier", Team::Human, {0, 0, 0});
        module = &entity->Owner().Add<EntityBattleModule>();
        module->targetEntity = true;
        method = &entity->Owner().Add<RecordingMethod>();
        method->log = &log;
    }
    // Added before the visual is made, which puts "event" ahead of the visual's own
    // "method.begin".
    module->OnAttackOnTarget().Add([&](eng::Object*, glm::vec3) { log.emplace_back("event"); });
    auto& visual = AddVisual<CharacterVisual>(*entity, content::SoldierAnimator(content::AttackKind::Melee));
    Spawn("Enemy", Team::Orc, {0, 0, 5});
    Run(2.2f);
    const std::vector<std::string> expected = {"method.begin", "event", "method.begin",
                                               "start",        "stop",  "end"};
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6), expected);
    // The clip's end key frame freed the method and the visual: the next attack came.
    EXPECT_GT(method->begins, 2);
    // The run ends inside a later attack, whose end key frame has not come yet.
    EXPECT_TRUE(visual.IsAttacking());
}

TEST_F(VisualTest, TowerWithoutAnimationStartsAndEndsAtOnceAndASoldierNeverOverlapsAttacks) {
    std::vector<std::string> log;
    Dummy& tower = Spawn("Tower", Team::Human, {0, 0, 0});
    auto& towerMethod = tower.Owner().Add<RecordingMethod>();
    towerMethod.log = &log;
    auto& towerVisual = AddVisual<TowerVisual>(tower);
    // Called directly, with no step afterwards: without an Animator there are no key frames to
    // wait for, so the whole attack is over when OnAttack returns.
    towerVisual.OnAttack(nullptr, {1, 0, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"method.begin", "start", "end"}));

    log.clear();
    Dummy& soldier = Spawn("Soldier", Team::Human, {10, 0, 0});
    auto& soldierMethod = soldier.Owner().Add<RecordingMethod>();
    soldierMethod.log = &log;
    auto& visual = AddVisual<CharacterVisual>(soldier, content::SoldierAnimator(content::AttackKind::Melee));
    visual.OnAttack(nullptr, {});
    // Ignored, because the first attack has not reached its end key frame.
    visual.OnAttack(nullptr, {});
    EXPECT_EQ(log, (std::vector<std::string>{"method.begin"}));
    // The world is not stepped here, so the clip cannot reach this key frame by itself. The call
    // ends the method's attack and frees the visual for the next one.
    visual.OnAttackAnimationEndKeyFrame();
    visual.OnAttack(nullptr, {});
    EXPECT_EQ(log.size(), 3u);  // begin, end, begin
}

TEST_F(VisualTest, HitEffectsFaceBackAlongTheHitAndDeathLeavesEffectsThatOutliveTheSoldier) {
    Dummy& entity = Spawn("Soldier", Team::Orc, {0, 0, 0});
    auto& visual = AddVisual<CharacterVisual>(entity);
    visual.pfHitVFXList = {eng::MakeTemplate("Spark", [](eng::Object&) {})};
    visual.pfDeathEffect = eng::MakeTemplate("Death", [](eng::Object&) {});
    visual.pfBloodPoolEffect = eng::MakeTemplate("Pool", [](eng::Object&) {});
    // One step first, so that the visual has started before it is asked to react to the hit.
    world.Step(0.02f);
    DamageData hit;
    hit.Damage = 1;
    // The second vector is the direction of the hit, +z, so the spark has to look along -z, back
    // to where the hit came from.
    entity.TakeDamage(hit, DamageHitData{{0, 1, -0.5f}, {0, 0, 1}});
    eng::Object* spark = world.FindObject("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Position(), glm::vec3(0, 1, -0.5f));
    EXPECT_NEAR(spark->Forward().z, -1, 1e-5f);
    entity.OnDeath().Invoke();
    eng::Object* death = world.FindObject("Death");
    eng::Object* pool = world.FindObject("Pool");
    ASSERT_TRUE(death && pool);
    EXPECT_EQ(death->Position(), glm::vec3(0, 2, 0));
    // The pool lies a hair above the entity's own height of 0, while the death effect appears 2
    // above it.
    EXPECT_NEAR(pool->Position().y, 0.001f, 1e-6f);
    EXPECT_NEAR(pool->Forward().y, 1, 1e-4f);  // laid flat: x rotated by -90 degrees
    world.Destroy(entity.Owner());
    // After 5.2 s the spark and the death effect are gone, but the pool is still there although
    // the soldier was destroyed, so it cannot be tied to the soldier's life. The last run takes
    // the time to 15.2 s, by which the pool has ended too.
    Run(5.2f, 0.1f);
    EXPECT_EQ(world.FindObject("Spark"), nullptr);
    EXPECT_EQ(world.FindObject("Death"), nullptr);
    EXPECT_NE(world.FindObject("Pool"), nullptr);
    Run(10, 0.2f);
    EXPECT_EQ(world.FindObject("Pool"), nullptr);
}

}  // namespace
}  // namespace battle_test
