/*
 * Turns tower definitions into object templates for both sides. MakeTowerTemplates runs one
 * SideBuilder per side; its Build collects a tower's data into a TowerParts, recursing into the
 * upgrades first, and passes it to SketchTemplate and TowerTemplate, whose builder lambdas keep
 * their own copy. The tower lambda puts a TowerStateController on the root, lets AddConstruction,
 * AddFighting and AddRuin create a state object each and store its controller there, then switches
 * the three off. The finished maps move into the result, from which the base tower lists are
 * picked.
 */
#include "content/templates/TowerTemplates.h"

#include <array>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "content/interface/TowerInterface.h"
#include "content/levels/Levels.h"
#include "content/templates/BattleTemplates.h"
#include "content/templates/TowerLooks.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/Towers/Logic/Archer/TowerArcherCharacterController.h"
#include "game/Scripts/Game/Entities/Towers/Logic/BarracksTower.h"
#include "game/Scripts/Game/Entities/Towers/Skills/CanonAttackSkill.h"
#include "game/Scripts/Game/Entities/Towers/Skills/SoldierBoostSkill.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerConstructionController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerDestroyController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"
#include "game/Scripts/Game/Entities/Towers/TowerClickFocusHandler.h"
#include "game/Scripts/Game/Entities/Towers/TowerSketchController.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/Entities/Visuals/TowerVisual.h"
#include "game/Scripts/Utils/PolygonGenerator.h"
#include "game/Scripts/Utils/UtilsDestroy.h"

namespace content {

namespace {

using namespace selvane::keldwyn::core;

constexpr int kRingSides = 64;
// Crack textures repeat this often over a tower's parts.
constexpr float kCrackTiling = 1.5f;
// An archer on a platform, a little smaller than a soldier.
constexpr float kArcherScale = 0.7f;
// 1.9 * 0.7 = 1.33, the height after scaling; AddArchers divides the scale out again, so the mount
// gets 1.9.
constexpr float kArcherEyes = 1.9f * kArcherScale;

eng::Object& Child(eng::Object& parent, const char* name, glm::vec3 position = glm::vec3(0.0f)) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    o.SetLocalPosition(position);
    return o;
}

// Made on the first call and shared by the sketches, so a change to this material shows on every
// ghost at once.
const eng::MaterialRef& GhostMaterial() {
    static const eng::MaterialRef m = eng::MakeMaterial("TowerGhost", {0.70f, 0.85f, 1.0f, 0.45f});
    return m;
}

// The effects of a fall: flying debris and dust, and the elixir the player picks up from an Orc ruin.
struct FallEffects {
    eng::TemplateRef debris, elixir;
};

// The static is built on the first call, not at program start, and later calls hand out the same
// two templates.
const FallEffects& Effects() {
    static const FallEffects effects{
        eng::MakeTemplate("TowerDebris",
                          [](eng::Object& root) {
                              Burst(root, {0.55f, 0.52f, 0.48f, 1}, 40, 6, 0.5f).main.gravityModifier = 1;
                              // The dust is a burst of its own on a child, so the gravity set on
                              // the debris does not pull it down.
                              Burst(Child(root, "Dust", {0, 1, 0}), {0.8f, 0.76f, 0.68f, 0.8f}, 30, 2, 1.2f);
                          }),
        eng::MakeTemplate("ElixirBurst",
                          [](eng::Object& root) {
                              auto& ps = Burst(root, {0.85f, 0.35f, 1.0f, 1}, 45, 5, 0.45f);
                              ps.main.startLifetime = 1.2f;
                              // The delay of 5 is well above the particle lifetime of 1.2, so the
                              // object outlasts its particles.
                              root.Add<UtilsDestroy>().destroyAfterDelay = 5;
                          }),
    };
    return effects;
}

// A state object of the tower on the Entity layer, hidden with its siblings once the tower is built.
eng::Object& StateObject(eng::Object& root, const char* name) {
    // AddFighting's ClickHandler filters on this same layer, so the two names must stay equal for
    // taps to reach the tower.
    eng::Object& state = Child(root, name);
    state.SetLayer(eng::LayerMask::NameToLayer("Entity"));
    return state;
}

// What enemies hit: a box the size of the state's look, and the state's health.
void AddBody(eng::Object& state, glm::vec3 size) {
    auto& box = state.Add<eng::BoxCollider>();
    box.size = size;
    // Half the height up, so the box stands on the ground: a height of 3.5 gives a centre at 1.75
    // and a box from 0 to 3.5.
    box.center = {0, size.y * 0.5f, 0};
    // Death must not remove the state object, because the TowerStateController on the root still
    // points to its controller.
    state.Add<HealthModule>().destroyOnDeath = false;
}

// Puts the TowerVisual on the look object and ties it back to the state through `parent`. Both
// side materials are handed over, so one template holds what either colour needs.
TowerVisual& Visual(eng::Object& state, eng::Object& look, const std::vector<eng::MeshRenderer*>& teamParts) {
    const BattleAssets& a = GetBattleAssets();
    auto& visual = look.Add<TowerVisual>();
    visual.parent = &state;
    for (eng::MeshRenderer* part : teamParts)
        visual.meshRenderer.emplace_back(part);
    visual.blueMaterial = a.blue;
    visual.redMaterial = a.red;
    visual.pfHitVFXList = {a.hitSpark};
    visual.crackTextureList = CrackTextures();
    visual.crackTilling = kCrackTiling;
    return visual;
}

// The model sets only the footprint; the height passes through, so Barracks with 3.5 gives {3.8,
// 3.5, 3.0}. Archer leaves the switch for the final return, as would a value with no case of its
// own.
glm::vec3 BodySize(TowerModel model, float height) {
    switch (model) {
        case TowerModel::Cannon:
            return {3.4f, height, 3.4f};
        case TowerModel::Barracks:
            return {3.8f, height, 3.0f};
        case TowerModel::Mage:
            return {2.0f, height, 2.0f};
        case TowerModel::Archer:
            break;
    }
    return {2.4f, height, 2.4f};
}

// Where archers stand on a platform: its corners, the front ones first.
constexpr std::array<glm::vec3, 4> kArcherSpots{glm::vec3(-0.8f, 0, 0.8f), glm::vec3(0.8f, 0, 0.8f),
                                                glm::vec3(-0.8f, 0, -0.8f), glm::vec3(0.8f, 0, -0.8f)};

// Everything the builder lambdas read, held by value or shared pointer, so a template does not
// depend on the SideBuilder that made it.
struct TowerParts {
    std::string name;
    std::shared_ptr<const core::TowerSO> so;
    TowerBuild build;
    // Empty when the definitions list no attack: archers then fall back to arrows, and a tower
    // without archers gets no attack.
    std::optional<UnitAttack> attack;
    // 0 for a base tower, one more for each step along an upgrade branch.
    int tier = 0;
    std::vector<TowerAsset> upgrades;
    std::vector<eng::TemplateRef> barracksSoldiers;
    eng::TemplateRef sketch;
    std::shared_ptr<const core::SkillSO> skill;
};

void AddArchers(TowerNormalController& normal, const TowerParts& parts, const TowerLook& look) {
    const UnitAttack attack = parts.attack.value_or(UnitAttack{AttackKind::Ranged, ProjectileKind::Arrow});
    // A model without a platform has them stand on its top.
    eng::Object& stand = look.top ? *look.top : Child(normal.Owner(), "Top", {0, look.height, 0});
    // The count must not exceed the four entries of kArcherSpots. Two archers take the two front
    // corners.
    for (int i = 0; i < parts.build.archers; ++i) {
        eng::Object& archer = Child(stand, "Archer", kArcherSpots[static_cast<std::size_t>(i)]);
        archer.SetLocalScale(glm::vec3(kArcherScale));
        archer.Add<TowerArcherCharacterController>().tower = &normal;
        TowerMount mount;
        mount.height = kArcherEyes / kArcherScale;
        // The archer itself is the turning part, so the whole figure faces the target while the
        // platform stays still.
        mount.turret = &archer;
        AddTowerAttack(archer, {parts.name + "Archer", attack.method, attack.projectile}, mount);
        AddSoldierLook(archer, attack.method, FigureOf(parts.name, attack.method));
    }
}

// The fighting state's skill, by its data: an aimed one fires the tower's own attack at the tapped
// place (the data allows it on towers that shoot themselves only), an instant one sounds the horn
// that hurries the soldiers on.
void AddSkill(eng::Object& fighting, const std::shared_ptr<const core::SkillSO>& so) {
    if (!so) return;
    if (!so->hasTargetRequired) {
        fighting.Add<SoldierBoostSkill>().skillSO = so;
        return;
    }
    auto& skill = fighting.Add<CanonAttackSkill>();
    skill.skillSO = so;
    // Aiming picks ground only, so a tap on an entity is not taken as a target place.
    skill.clickLayerMask = eng::LayerMask::GetMask({"Ground"});
    skill.pfWarning = TargetMarkers().warning;
    skill.pfNope = TargetMarkers().nope;
    // The tower's attack takes the shot at the place, as the visual does for the tower's own shots.
    skill.OnAttackOnTarget().AddBound(
        &skill, [state = eng::Ref<eng::Object>(&fighting)](eng::Object* target, glm::vec3 at) {
            // The battle method is looked up at each shot, so the skill does not care whether the
            // attack was added before it. Without a state or a method the shot is dropped.
            if (IBattleMethod* method = state ? state->Get<IBattleMethod>() : nullptr)
                method->OnAttackBegin(target, at);
        });
}

// The look comes first because its height and anchors place nearly everything after it: the body,
// the stick point, the archers or muzzle, and the canvas.
void AddFighting(eng::Object& root, TowerStateController& tower, const TowerParts& parts) {
    eng::Object& fighting = StateObject(root, "Normal");
    eng::Object& visualObject = Child(fighting, "Visual");
    const TowerLook look = AddTowerLook(visualObject, parts.build.model, parts.tier);
    AddBody(fighting, BodySize(parts.build.model, look.height));
    auto& normal = fighting.Add<TowerNormalController>();
    fighting.Add<ClickHandler>().layerMask = eng::LayerMask::GetMask({"Entity"});
    AddFocusOnTap(fighting, normal);
    tower.normalState = &normal;
    // At 60% of the height: a tower 5 high is hit at 3.
    normal.stickingTransform = &Child(fighting, "Stick", {0, look.height * 0.6f, 0});
    normal.towerRangeArea = &AddRangeRing(fighting, "RangeArea", {1, 1, 1, 1});
    normal.upgradeRangeArea = &AddRangeRing(fighting, "UpgradeRangeArea", {0.45f, 1, 0.45f, 1});
    Visual(fighting, visualObject, look.teamParts);
    // The order of the branches decides who fights: barracks win over archers, and archers over
    // the tower's own attack. An archer tower's attack data therefore goes to its archers and not
    // to the tower itself.
    if (parts.build.barracks) {
        auto& barracks = fighting.Add<BarracksTower>();
        barracks.groundLayer = PathMask().value;
        barracks.spawnDuration = parts.build.barracks->spawnDuration;
        barracks.pfCharacterList = parts.barracksSoldiers;
    } else if (parts.build.archers > 0) {
        AddArchers(normal, parts, look);
    } else if (parts.attack) {
        TowerMount mount;
        // Taken relative to the state's base, so the root's own position cancels out: a muzzle at
        // 7 over a base at 3 gives 4. Without a muzzle the top of the tower serves.
        mount.height = look.muzzle ? look.muzzle->Position().y - fighting.Position().y : look.height;
        mount.muzzle = look.muzzle;
        mount.turret = look.turret;
        AddTowerAttack(fighting, {parts.name, parts.attack->method, parts.attack->projectile}, mount);
    }
    AddSkill(fighting, parts.skill);
    AddTowerWorldCanvas(fighting, normal, look.height + 1.5f);
}

void AddConstruction(eng::Object& root, TowerStateController& tower, const TowerParts& parts) {
    eng::Object& building = StateObject(root, "Construction");
    // As tall as the finished walls, so the box matches what is drawn.
    AddBody(building, BodySize(parts.build.model, 3.5f));
    auto& construction = building.Add<TowerConstructionController>();
    tower.constructionState = &construction;
    construction.stickingTransform = &Child(building, "Stick", {0, 1.5f, 0});
    // One unit above the 3.5 high body, so the canvas clears the walls.
    AddTowerWorldCanvas(building, construction, 4.5f);
    eng::Object& visualObject = Child(building, "Visual");
    const ConstructionLook look = AddConstructionLook(visualObject, parts.build.model);
    Visual(building, visualObject, look.teamParts);
    // Bound in the template: the walls rise with the construction progress.
    construction.OnLoadingProgress.AddBound(&construction,
                                            [stub = eng::Ref<eng::Object>(look.stub)](float p) {
                                                // `look` is gone when this runs, so the lambda holds
                                                // its own reference to the stub and tests it before
                                                // use.
                                                if (stub) SetConstructionProgress(*stub, p);
                                            });
    eng::Object& dust = Child(building, "Dust", {0, 0.5f, 0});
    auto& puff = Burst(dust, {0.8f, 0.74f, 0.62f, 0.8f}, 25, 2.5f, 0.8f);
    // Left to start by itself, the dust would not wait for the feedback event bound below.
    puff.main.playOnAwake = false;
    construction.onEnableFeedback.AddBound(&construction, [ps = eng::Ref<eng::ParticleSystem>(&puff)] {
        if (ps) ps->Play();
    });
}

// Unlike the other two states this one gets no AddBody, so a ruin has no hit box or health from
// here.
void AddRuin(eng::Object& root, TowerStateController& tower) {
    eng::Object& ruin = StateObject(root, "Destroyed");
    auto& destroyed = ruin.Add<TowerDestroyController>();
    tower.destroyedState = &destroyed;
    destroyed.pfDestroyEffect = Effects().debris;
    destroyed.pfElixirExplosion = Effects().elixir;
    destroyed.stickingTransform = &ruin;
    AddRuinLook(Child(ruin, "Visual"));
    eng::Object& smoke = Child(ruin, "Smoke", {0, 0.8f, 0});
    auto& ps = smoke.Add<eng::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.duration = 6;
    ps.main.loop = false;
    ps.main.startColor = {0.25f, 0.24f, 0.23f, 0.7f};
    ps.main.startSpeed = 1;
    ps.main.startSize = 1.4f;
    ps.main.startLifetime = 2.5f;
    // A rate of 8 over a duration of 6 gives about 48 puffs, once, as looping is off. The last
    // ones live 2.5 longer, so the smoke clears at about 8.5.
    ps.emission.rateOverTime = 8;
    destroyed.onEnableFeedback.AddBound(&destroyed, [smoke = eng::Ref<eng::ParticleSystem>(&ps)] {
        if (smoke) smoke->Play();
    });
}

eng::TemplateRef TowerTemplate(const TowerParts& parts) {
    return eng::MakeTemplate(parts.name, [parts](eng::Object& root) {
        // Added before the states, since the three Add functions write their controllers into it.
        auto& tower = root.Add<TowerStateController>();
        tower.entitySO = parts.so;
        tower.towerUpgradeList = parts.upgrades;
        tower.pfSketchController = parts.sketch;
        AddConstruction(root, tower, parts);
        AddFighting(root, tower, parts);
        AddRuin(root, tower);
        // Must follow the three Add calls, which set the pointers read here.
        for (eng::Object* state :
             {&tower.constructionState->Owner(), &tower.normalState->Owner(), &tower.destroyedState->Owner()})
            state->SetActive(false);
    });
}

// The tower as it would stand, in a see-through glow, with its reach on the ground.
eng::TemplateRef SketchTemplate(const TowerParts& parts) {
    return eng::MakeTemplate(parts.name + "Sketch", [parts](eng::Object& root) {
        auto& sketch = root.Add<TowerSketchController>();
        sketch.towerSO = parts.so;
        sketch.rangeArea = &AddRangeRing(root, "RangeArea", {1, 1, 1, 1});
        eng::Object& look = Child(root, "Visual");
        AddTowerLook(look, parts.build.model, parts.tier);
        // Only renderers below "Visual" turn to glass; the range ring is its sibling and keeps its
        // own colours.
        for (eng::MeshRenderer* r : look.GetAllInChildren<eng::MeshRenderer>(true))
            r->SetSharedMaterial(GhostMaterial());
    });
}

// Builds each tower of one side once, its upgrades first, and remembers it by name.
class SideBuilder {
public:
    SideBuilder(const Definitions& definitions, Team team) : defs(definitions), team(team) {}

    // Returns the stored asset, or null when the data is incomplete or the attack check fails. For
    // a branch A to B to C, Build(A, 0) makes C at tier 2, then B at 1, then A. The upgrade lists
    // must not loop, since a name enters `built` only after its upgrades are done.
    const TowerAsset* Build(const std::string& name, int tier) {
        // The first call fixes the tier; a later one with another tier gets the same asset.
        if (const auto it = built.find(name); it != built.end()) return &it->second;
        const auto so = defs.towers.find(name);
        const auto build = defs.towerBuilds.find(name);
        if (so == defs.towers.end() || build == defs.towerBuilds.end()) return nullptr;
        TowerParts parts;
        parts.name = name;
        parts.so = so->second;
        parts.build = build->second;
        if (const auto attack = defs.towerAttacks.find(name); attack != defs.towerAttacks.end())
            parts.attack = attack->second;
        parts.tier = tier;
        // An upgrade that cannot be built is left out, and the tower itself still goes ahead.
        for (const std::string& next : parts.build.upgrades)
            if (const TowerAsset* upgrade = Build(next, tier + 1)) parts.upgrades.push_back(*upgrade);
        if (parts.build.barracks) {
            for (int id : parts.build.barracks->soldierIds)
                if (auto pf = Soldier(id)) parts.barracksSoldiers.push_back(std::move(pf));
        }
        // Set before TowerTemplate copies `parts`; otherwise the tower would carry an empty
        // sketch.
        parts.sketch = SketchTemplate(parts);
        if (!parts.build.skill.empty())
            if (const auto skill = defs.skills.find(parts.build.skill); skill != defs.skills.end())
                parts.skill = skill->second;
        // Barracks are exempt because AddFighting gives them no attack of their own, even if the
        // data lists one.
        if (parts.attack && !parts.build.barracks) {
            if (const auto problem = CheckTower({name, parts.attack->method, parts.attack->projectile})) {
                eng::Log::Error(*problem);
                return nullptr;
            }
        }
        // Map nodes stay put on later inserts, so the returned pointer holds while the recursion
        // adds more towers.
        return &built.emplace(name, TowerAsset{TowerTemplate(parts), parts.so, parts.sketch, parts.skill})
                    .first->second;
    }

    std::map<std::string, TowerAsset, std::less<>> built;

private:
    // Results are remembered by id, empty ones included, so an id is resolved once per side.
    eng::TemplateRef Soldier(int id) {
        if (const auto it = soldiers.find(id); it != soldiers.end()) return it->second;
        std::shared_ptr<const ::UnitSO> unit;
        if (team == Team::Orc) {
            const auto& wm = defs.waveManager;
            // `!unit` keeps the first match, so an id that occurs twice takes the earlier unit in
            // this order.
            for (const auto& u : {wm.archerSO, wm.spearSO, wm.knightSO, wm.mageSO})
                if (u && u->id == id && !unit) unit = u;
        } else {
            for (const auto& u : defs.soDatabase.soldierSOList)
                if (u && u->id == id && !unit) unit = u;
        }
        eng::TemplateRef pf = SoldierTemplateOf(defs, unit);
        if (pf) pf = Walking(pf);
        return soldiers.emplace(id, pf).first->second;
    }

    // Held by reference: the definitions must outlive the builder.
    const Definitions& defs;
    Team team;
    std::map<int, eng::TemplateRef> soldiers;
};

}  // namespace

TowerRangeArea& AddRangeRing(eng::Object& parent, const char* name, glm::vec4 color) {
    eng::Object& ring = Child(parent, name, {0, TowerRangeArea::Height, 0});
    auto& area = ring.Add<TowerRangeArea>();
    auto band = [&](const char* bandName, float alpha, float lift) -> PolygonGenerator& {
        eng::Object& object = Child(ring, bandName, {0, lift, 0});
        // The polygon lies in its local x-y plane: turned flat onto the ground, facing up.
        object.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        // The colour's own alpha is ignored; opacity comes from the band.
        object.Add<eng::MeshRenderer>(
            nullptr, eng::MakeMaterial(std::string(name) + bandName, {color.r, color.g, color.b, alpha}));
        auto& polygon = object.Add<PolygonGenerator>();
        polygon.polygonSides = kRingSides;
        return polygon;
    };
    area.mainArea = &band("Main", 0.22f, 0);
    // Both borders lie 0.01 above the fill, so the overlapping surfaces do not flicker.
    area.minBorderArea = &band("MinBorder", 0.8f, 0.01f);
    area.maxBorderArea = &band("MaxBorder", 0.8f, 0.01f);
    ring.SetActive(false);
    return area;
}

const TowerAsset* TowerTemplates::Find(std::string_view name, Team team) const {
    const auto& side = team == Team::Orc ? orc : human;
    const auto it = side.find(name);
    return it == side.end() ? nullptr : &it->second;
}

std::shared_ptr<const TowerTemplates> MakeTowerTemplates(const Definitions& definitions) {
    auto templates = std::make_shared<TowerTemplates>();
    for (Team team : {Team::Human, Team::Orc}) {
        // A new builder per side keeps the barracks' soldiers apart. The second pass below only
        // adds upgrades that no base tower reached, at tier 1; the rest return at once from
        // `built`.
        SideBuilder side(definitions, team);
        // Base towers first: each upgrade then takes the tier of its place in the branch.
        for (const bool base : {true, false})
            for (const auto& [name, tower] : definitions.towers)
                if ((tower->upgradeId == 0) == base) side.Build(name, base ? 0 : 1);
        (team == Team::Orc ? templates->orc : templates->human) = std::move(side.built);
    }
    // The outer loop keeps the database's order. Towers match by shared data object, not by name,
    // and one that was not built is simply absent.
    for (const auto& so : definitions.soDatabase.towerSOList) {
        for (const auto& [name, asset] : templates->human)
            if (asset.towerSO == so) templates->humanBaseTowers.push_back(asset);
        for (const auto& [name, asset] : templates->orc)
            if (asset.towerSO == so) templates->orcBaseTowers.push_back(asset);
    }
    return templates;
}

}  // namespace content
