#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/data/Definitions.h"
#include "content/templates/Figures.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Game/Entities/Visuals/CharacterVisual.h"
#include "game/Scripts/Session/GameAssets.h"

namespace content {

// The shared effect and projectile templates and the team materials of the battle.
struct BattleAssets {
    eng::MaterialRef blue, red;
    eng::TemplateRef arrow, cannonBall, fireball;
    eng::TemplateRef explosion, fireExplosion, decal, fireField;
    // The death blast of a base structure: fire, smoke and flying rubble.
    eng::TemplateRef structureExplosion;
    eng::TemplateRef lightning, hitSpark, deathPuff, bloodPool, muzzle;
    // Rising elixir where an Orc dies (a boss gives the larger one) and where an Orc crystal falls.
    eng::TemplateRef normalElixir, eliteElixir, structureElixir;
};
// Built once, on first use.
const BattleAssets& GetBattleAssets();

// A one-shot burst of `count` particles on `o`, played when the object appears.
eng::ParticleSystem& Burst(eng::Object& o, glm::vec4 color, int count, float speed, float size);

// The animator of a soldier's look (a ranged one also serves animated towers): idle and walking, an
// attack clip of `attackLength` seconds whose key frames drive the attack method, at the times of
// the method's kind, and a hit reaction on a layer of its own so that it never cancels them.
std::shared_ptr<const eng::AnimatorController> SoldierAnimator(AttackKind kind, float attackLength = 1);

struct SoldierRecipe {
    std::string name;
    std::shared_ptr<const ::UnitSO> unit;
    AttackKind kind = AttackKind::Melee;
    ProjectileKind projectile = ProjectileKind::Arrow;
    // false: the method fires inside every OnAttackBegin instead of at the clip's key frame.
    bool methodHasAnimation = true;
    // The summon sound as the soldier appears (the player's soldiers).
    bool summonSound = false;
};

struct TowerRecipe {
    std::string name;
    AttackKind kind = AttackKind::Ranged;
    ProjectileKind projectile = ProjectileKind::Arrow;
    bool hasAttackAnimation = false;
    bool methodHasAnimation = true;
};

// Why a combination cannot work, or nothing. A method that fires at every OnAttackBegin under a
// visual that forwards the attack (and then plays or starts it) would fire two or three times.
std::optional<std::string> CheckSoldier(const SoldierRecipe& recipe);
std::optional<std::string> CheckTower(const TowerRecipe& recipe);

// A whole soldier: collider, health, targeting, attack method, the soldier controller and its
// visual with the attack animation. Null, with the reason logged, when the check refuses it.
eng::TemplateRef MakeSoldierTemplate(const SoldierRecipe& recipe);
// The soldier of that unit of the designers' data (its attack from its data), with the summon sound
// for the player's soldiers; null (logged) when its data names no attack.
eng::TemplateRef SoldierTemplateOf(const Definitions& definitions,
                                   const std::shared_ptr<const ::UnitSO>& unit, bool playerSoldier = false);
// A battle template that also walks: the crowd agent and its adapter under the template's movement wrapper.
eng::TemplateRef Walking(const eng::TemplateRef& pf);
// A soldier's figure on `root` (body, head, limbs and the weapon of its trade, posed by its
// animator) with its animator and CharacterVisual, in the proportions of a soldier 2.4 units tall.
selvane::keldwyn::core::CharacterVisual& AddSoldierLook(eng::Object& root, AttackKind kind,
                                                        FigureKind figure);

// Where a tower state's fighting parts sit: the height its targeting looks from, the point shots,
// bolts and beams leave from (placed by height when none) and the part that turns to face the target
// (none: the state does not turn).
struct TowerMount {
    float height = 4;
    eng::Object* muzzle = nullptr;
    eng::Object* turret = nullptr;
};

// The targeting and the attack method of a tower state (or an archer) on `root`, which carries its
// entity. False (logged) when refused.
bool AddTowerAttack(eng::Object& root, const TowerRecipe& recipe, const TowerMount& mount);
// The same with a plain TowerVisual child drawn from two primitives.
bool AddTowerBattleParts(eng::Object& root, const TowerRecipe& recipe);

// Fills the catalogue with a template for every human soldier of the database and every Orc
// unit of the wave manager.
void AddSoldierTemplates(selvane::keldwyn::core::GameAssets& assets, const Definitions& definitions);

}  // namespace content
