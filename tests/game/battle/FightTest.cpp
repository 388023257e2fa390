/*
 * Lets soldiers and towers built from the content templates fight on their own and checks how it
 * ends. The test places the opponents, gives them their sides and steps the world; finding the
 * enemy, striking and dying is left to their components. A fallen soldier is recognised by its
 * reference turning empty, which also ends the long fight early. Further tests cover recipes that
 * have to be refused and the templates made from the data files in the source tree.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"

#include <glm/gtc/quaternion.hpp>

#include "content/templates/BattleTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/BattleMethods/LightningAttackMethod.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Character/TeamRoster.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/Visuals/CharacterVisual.h"
#include "game/Scripts/Session/GameAssets.h"

namespace {

using namespace selvane::keldwyn::core;
using content::AttackKind;
using content::ProjectileKind;

std::shared_ptr<const UnitSO> Unit(AttackKind kind) {
    auto unit = std::make_shared<UnitSO>();
    // At 15 damage a hit, 120 health lasts eight plain hits, long enough for both sides to strike.
    unit->health = 120;
    unit->damage = 15;
    unit->attackSpeed = 1.2f;
    unit->criticalDamage = 1;
    // The aim point is 2 units up: a melee reach of 2 from the feet would never touch it.
    unit->maxAttackRange = kind == AttackKind::Melee ? 3 : 8;
    // More than the largest distance in the duels, so the opponents notice each other without
    // having to walk first.
    unit->detectionRange = 10;
    return unit;
}

struct Duel {
    const char* name;
    AttackKind kind;
    ProjectileKind projectile;
    float distance;
};

TEST(Fight, TwoSoldiersOfEveryAttackKindFightToADeath) {
    const Duel duels[] = {
        {"Melee", AttackKind::Melee, ProjectileKind::Arrow, 1.6f},
        {"Archer", AttackKind::Ranged, ProjectileKind::Arrow, 6},
        {"Fireball", AttackKind::Ranged, ProjectileKind::Fireball, 6},
        {"MultiShot", AttackKind::MultiShot, ProjectileKind::Arrow, 6},
        {"Rain", AttackKind::Rain, ProjectileKind::Arrow, 6},
        {"Laser", AttackKind::Laser, ProjectileKind::Arrow, 6},
        {"Lightning", AttackKind::Lightning, ProjectileKind::Arrow, 6},
    };
    // One world holds the duels side by side, so the different attack kinds run at the same time.
    eng::World world;
    eng::InstallPhysics(world);
    eng::InstallAnimation(world);
    struct Pair {
        const Duel* duel;
        // These turn empty once the soldier is destroyed, and the rest of the test relies on that
        // to tell who fell.
        eng::Ref<eng::Object> human, orc;
        int hitsTaken = 0;
    };
    std::vector<Pair> pairs;
    float x = 0;
    for (const Duel& duel : duels) {
        const eng::TemplateRef pf =
            content::MakeSoldierTemplate({duel.name, Unit(duel.kind), duel.kind, duel.projectile});
        ASSERT_NE(pf, nullptr);
        // The Orc stands further along z, so half a turn around the y axis makes it face the
        // human.
        const glm::quat facingBack = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
        eng::Object& human = world.Instantiate(*pf, nullptr, {x, 0, 0}, glm::quat(1, 0, 0, 0));
        // Both soldiers come from one template, so it is Init that makes them enemies.
        human.Get<SoldierController>()->Init(Team::Human, nullptr);
        eng::Object& orc = world.Instantiate(*pf, nullptr, {x, 0, duel.distance}, facingBack);
        orc.Get<SoldierController>()->Init(Team::Orc, nullptr);
        pairs.push_back({&duel, &human, &orc});
        // 40 units between the pairs is four times the detection range, which keeps a duel from
        // drawing in its neighbours.
        x += 40;
    }
    // The listeners keep the address of their pair, so they are added after the list is complete;
    // a later push_back could move the pairs and leave the addresses dangling.
    for (Pair& p : pairs) {
        for (eng::Object* o : {p.human.Get(), p.orc.Get()})
            o->Get<HealthModule>()->OnHit().Add(
                [&p](DamageData, std::optional<DamageHitData>) { ++p.hitsTaken; });
    }
    // One death decides a duel, and so does the death of both in the same frame.
    const auto decided = [](const Pair& p) { return !p.human || !p.orc; };
    // 2400 frames of 0.05 s allow two minutes of fighting, after which an undecided duel fails
    // below.
    for (int frame = 0; frame < 2400; ++frame) {
        world.Step(0.05f);
        if (std::all_of(pairs.begin(), pairs.end(), decided)) break;
    }
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.duel->name);
        EXPECT_TRUE(decided(p));
        // Hits on both soldiers count together here, so this doesn't ask for two on the same one.
        EXPECT_GE(p.hitsTaken, 2);
        // The team colours were applied to the survivor's meshes.
        if (const eng::Object* survivor = p.human ? p.human.Get() : p.orc.Get()) {
            const auto* visual = survivor->GetInChildren<CharacterVisual>();
            ASSERT_NE(visual, nullptr);
            // Hits gave it its own copy for the blood; the colour is the side's.
            const glm::vec4 expected = survivor == p.human.Get() ? content::GetBattleAssets().blue->Color()
                                                                 : content::GetBattleAssets().red->Color();
            EXPECT_EQ(visual->meshRenderer[0]->DrawnMaterial()->Color(), expected);
            EXPECT_GT(visual->meshRenderer[0]->DrawnMaterial()->GetFloat("_BloodAmount"), 0);
        }
    }
    // Blood pools and death effects were left where soldiers fell.
    EXPECT_NE(world.FindObject("BloodPool"), nullptr);
    // The roster of sides holds the survivors, each on its own side, and none of the fallen.
    const TeamRoster* roster = world.Find<TeamRoster>();
    ASSERT_NE(roster, nullptr);
    std::size_t survivors = 0;
    for (const Pair& p : pairs) {
        if (p.human) {
            EXPECT_EQ(roster->Find(p.human.Get()), Team::Human);
        }
        if (p.orc) {
            EXPECT_EQ(roster->Find(p.orc.Get()), Team::Orc);
        }
        // A pair adds 1, or 0 if both soldiers fell.
        survivors += (p.human ? 1 : 0) + (p.orc ? 1 : 0);
    }
    EXPECT_EQ(roster->Count(), survivors);
}

TEST(Fight, TemplatesRefuseAMethodThatFiresAtEveryBeginUnderAnAnimatedVisual) {
    eng::LogCapture log;
    content::SoldierRecipe recipe{"Hasty", Unit(AttackKind::Ranged), AttackKind::Ranged};
    // An animated visual triggers the attack itself, so a method that also fires at each begin
    // would shoot more often than the animation shows.
    recipe.methodHasAnimation = false;
    // A refused recipe gives a null template and a log line, not a template that misbehaves later
    // in a fight.
    EXPECT_EQ(content::MakeSoldierTemplate(recipe), nullptr);
    EXPECT_TRUE(log.Contains("soldier template Hasty: its attack method fires at every OnAttackBegin"));
    content::TowerRecipe tower{"HastyTower", AttackKind::MultiShot};
    tower.methodHasAnimation = false;
    // CheckTower and CheckSoldier return a message for a recipe they refuse and nothing for one
    // they accept.
    EXPECT_TRUE(content::CheckTower(tower).has_value());
    tower.methodHasAnimation = true;
    EXPECT_FALSE(content::CheckTower(tower).has_value());
    // The flag is still false here, so it is the attack kind alone that makes the recipe
    // acceptable.
    recipe.kind = AttackKind::Lightning;  // lightning fires at each begin by design: no shot to repeat
    EXPECT_FALSE(content::CheckSoldier(recipe).has_value());
}

}  // namespace

namespace battle_test {
namespace {

using TowerFight = BattleWorld;

TEST_F(TowerFight, TowerWithoutAttackAnimationLobsCannonBallsThatExplodeOnTheEnemy) {
    eng::InstallAnimation(world);
    // The slab is one unit thick and centred half a unit down, so its top is at y = 0 and gives
    // the cannon balls a floor.
    Wall({0, -0.5f, 0}, {200, 1, 200}, "Ground");
    Dummy* tower;
    {
        // The stats and battle parts are added to the tower within the same batch that creates it.
        eng::World::Batch batch(world);
        tower = &Spawn("Tower", Team::Human, {0, 0, 0}, 1.0f);
        tower->damage = 40;
        tower->attackSpeed = 0.5f;
        tower->detectionRange = 14;
        ASSERT_TRUE(content::AddTowerBattleParts(
            tower->Owner(), {"CannonTower", AttackKind::Ranged, ProjectileKind::CannonBall, false, true}));
    }
    // With its centre at the height of its radius the sphere rests on the ground, and 9 units away
    // it is inside the tower's detection range of 14.
    Dummy& enemy = Spawn("Orc", Team::Orc, {0, 0.9f, 9}, 0.9f);
    // At 40 damage a hit, 1000 health outlasts 24 hits, so the enemy is still alive whenever the
    // tower fires again.
    enemy.maxHealth = enemy.health = 1000;
    Run(6, 0.05f);
    ASSERT_GE(enemy.hits.size(), 2u);
    for (const auto& [data, hit] : enemy.hits) {
        EXPECT_EQ(data.Damage, 40);
        EXPECT_FALSE(hit.has_value());  // the explosion's area hit carries no hit record
    }
    EXPECT_NE(world.FindObject("ExplosionDecal"), nullptr);
}

}  // namespace
}  // namespace battle_test

namespace {

TEST(Fight, CatalogueGetsATemplateForEveryUnitOfTheDesignersData) {
    // Reads the real data from the source tree, so a change to the units there can make this test
    // fail.
    const auto loaded = content::LoadDefinitions(std::string(KELDWYN_SOURCE_DIR) + "/assets/data");
    ASSERT_TRUE(loaded.value.has_value());
    eng::World world;
    eng::InstallPhysics(world);
    eng::InstallAnimation(world);
    auto& assets = world.Create("GameAssets").Add<GameAssets>();
    content::AddSoldierTemplates(assets, *loaded.value);
    // Equal sizes mean that no soldier definition was refused or dropped on the way to a template.
    EXPECT_EQ(assets.soldierList.size(), loaded.value->soDatabase.soldierSOList.size());
    EXPECT_EQ(assets.orcList.size(), 4u);
    for (const auto* list : {&assets.soldierList, &assets.orcList}) {
        for (const SoldierAsset& asset : *list) {
            SCOPED_TRACE(asset.pf->name);
            // The checks need a living object, as they look at the components the template
            // creates.
            eng::Object& soldier = world.Instantiate(*asset.pf);
            // Stops here when the controller is missing, because the next line reads through it.
            ASSERT_NE(soldier.Get<SoldierController>(), nullptr);
            EXPECT_EQ(soldier.Get<SoldierController>()->entitySO, asset.unitSO);
            EXPECT_NE(soldier.Get<IBattleMethod>(), nullptr);
            EXPECT_NE(soldier.GetInChildren<CharacterVisual>(), nullptr);
        }
    }
    // The second argument picks the list; false takes the soldier from the human side.
    const SoldierAsset* mage = assets.GetSoldierById(4, false);
    ASSERT_NE(mage, nullptr);
    EXPECT_NE(world.Instantiate(*mage->pf).Get<LightningAttackMethod>(), nullptr);
}

}  // namespace
