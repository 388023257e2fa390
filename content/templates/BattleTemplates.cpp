/*
 * Turns recipes into templates for soldiers, tower attack parts, projectiles and battle effects. A
 * template holds a function that fills an object when it is built, so most of the code here runs
 * later than the call that names it. The effect templates and team materials are made once and
 * shared by whatever is built afterwards. A soldier's recipe is checked first; its builder then
 * adds the body, the battle module and attack method, the figure with its animator, and the hidden
 * boost parts. At the end the data definitions are walked to fill the lists of player and Orc
 * soldiers.
 */
#include "content/templates/BattleTemplates.h"

#include "content/interface/DevelopmentOverlays.h"
#include "content/templates/EffectLooks.h"
#include "content/templates/Figures.h"
#include "content/templates/Sounds.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Effects/LaserController.h"
#include "game/Scripts/Game/Entities/BattleMethods/LaserAttackMethod.h"
#include "game/Scripts/Game/Entities/BattleMethods/LightningAttackMethod.h"
#include "game/Scripts/Game/Entities/BattleMethods/MeleeAttackMethod.h"
#include "game/Scripts/Game/Entities/BattleMethods/MultiRangeAttackMethod.h"
#include "game/Scripts/Game/Entities/BattleMethods/RainProjectileAttackMethod.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/Modules/EntityBattleModule.h"
#include "game/Scripts/Game/Entities/Modules/EntityMovableModule.h"
#include "game/Scripts/Game/Entities/Modules/NavMovableAgent.h"
#include "game/Scripts/Game/Entities/Visuals/CharacterVisual.h"
#include "game/Scripts/Game/Entities/Visuals/TowerVisual.h"
#include "game/Scripts/Game/Explosion/DamageField.h"
#include "game/Scripts/Game/Explosion/Explosion.h"
#include "game/Scripts/Game/Explosion/ExplosionDecal.h"
#include "game/Scripts/Game/GameLightning.h"
#include "game/Scripts/Game/Projectiles/ArrowProjectile.h"
#include "game/Scripts/Game/Projectiles/ArrowVisual.h"
#include "game/Scripts/Game/Projectiles/CanonProjectile.h"
#include "game/Scripts/Game/Projectiles/FireballProjectile.h"
#include "game/Scripts/Utils/WorldParticleSystemManager.h"

namespace content {

namespace {

using namespace selvane::keldwyn::core;

// Passed as the delay when a fire field asks for its own removal.
constexpr double FireFieldDuration = 5.0;

eng::LayerMask Mask(std::initializer_list<std::string_view> names) {
    return eng::LayerMask::GetMask(names);
}

// The scale goes on a new child, so neither `parent` nor its other children are stretched. The
// renderer is returned so that callers can keep it for recolouring or turn its object.
eng::MeshRenderer& Mesh(eng::Object& parent, const char* name, eng::PrimitiveType type, glm::vec3 position,
                        glm::vec3 scale, eng::MaterialRef material) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    o.SetLocalPosition(position);
    o.SetLocalScale(scale);
    return o.Add<eng::MeshRenderer>(eng::Mesh::Shared(type), std::move(material));
}

// An empty child that marks a place. Its position is local, so the mark moves and turns with
// `parent`.
eng::Object& Point(eng::Object& parent, const char* name, glm::vec3 position) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    o.SetLocalPosition(position);
    return o;
}

// A continuous emitter: `rate` particles a second, each living `lifetime` seconds.
eng::ParticleSystem& Stream(eng::Object& o, glm::vec4 color, float speed, float size, float lifetime,
                            float rate) {
    auto& ps = o.Add<eng::ParticleSystem>();
    ps.main.startColor = color;
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startLifetime = lifetime;
    // About `rate` times `lifetime` particles are alive at once: the boss aura's embers, 40 a
    // second for 1 second each, level off near 40. The shape is left for the caller to set on the
    // returned system.
    ps.emission.rateOverTime = rate;
    return ps;
}

// A small trigger moved by its rigid body: projectiles hit by their own ray, not by contact.
void ProjectileBody(eng::Object& root, bool gravity) {
    root.SetLayer(eng::LayerMask::NameToLayer("Projectile"));
    auto& collider = root.Add<eng::SphereCollider>();
    collider.radius = 0.05f;
    collider.isTrigger = true;
    // Arrows and cannon balls pass true here, fireballs false.
    root.Add<eng::Rigidbody>().SetUseGravity(gravity);
}

// One state graph serves all attack kinds; just the clip length and the first two attack events
// differ. The events are listed in rising order, so `start` < `stop` < 0.95 has to hold: melee
// passes 0.35 and 0.65, the others 0.5 and 0.55.
std::shared_ptr<const eng::AnimatorController> AttackAnimator(float start, float stop, float length) {
    eng::AnimatorControllerData data;
    data.name = "Soldier";
    // States and transitions below refer to these parameters by name, so a rename has to be made
    // in both places. AttackSpeed starts at 1, which leaves the attack at the clip's own pace
    // until another value is set.
    data.parameters = {{"OnAttack", eng::AnimatorParameterType::Trigger},
                       {"OnHit", eng::AnimatorParameterType::Trigger},
                       {"IsWalking", eng::AnimatorParameterType::Bool},
                       {"AttackSpeed", eng::AnimatorParameterType::Float, 1}};
    data.clips = {{"Idle", 1, true, {}},
                  {"Walk", 0.8f, true, {}},
                  {"Attack",
                   length,
                   false,
                   {{start, "OnAttackStartKeyFrame"},
                    {stop, "OnAttackStopKeyFrame"},
                    {0.95f, "OnAttackAnimationEndKeyFrame"}}},
                  {"Hit", 0.3f, false, {}}};
    eng::AnimatorLayer base;
    base.name = "Base";
    base.states = {{"Idle", "Idle", 1, ""}, {"Walk", "Walk", 1, ""}, {"Attack", "Attack", 1, "AttackSpeed"}};
    // The row with an empty source lets an attack begin from standing or walking alike. Attack has
    // no condition on its way out, just the exit time 1.0, so the clip plays through and returns
    // to Idle. A soldier whose IsWalking is still set then goes on from Idle to Walk.
    base.transitions = {
        {"", "Attack", {{eng::ConditionMode::If, "OnAttack", 0}}, std::nullopt, true},
        {"Idle", "Walk", {{eng::ConditionMode::If, "IsWalking", 0}}, std::nullopt, false},
        {"Walk", "Idle", {{eng::ConditionMode::IfNot, "IsWalking", 0}}, std::nullopt, false},
        {"Attack", "Idle", {}, 1.0f, false},
    };
    // The hit reaction has a layer of its own, so being hit changes no state in the base layer: an
    // attack under way keeps running and still reaches its key frame events. "None" has no clip
    // and is the resting state.
    eng::AnimatorLayer hit;
    hit.name = "Hit";
    hit.states = {{"None", "", 1, ""}, {"Hit", "Hit", 1, ""}};
    hit.transitions = {{"", "Hit", {{eng::ConditionMode::If, "OnHit", 0}}, std::nullopt, true},
                       {"Hit", "None", {}, 1.0f, false}};
    data.layers = {base, hit};
    return eng::AnimatorController::Create(std::move(data));
}

// Made on first use and then shared by all melee looks. The attack length is left at its default,
// so a look needing another length needs a controller of its own.
const std::shared_ptr<const eng::AnimatorController>& MeleeController() {
    static const auto controller = SoldierAnimator(AttackKind::Melee);
    return controller;
}
const std::shared_ptr<const eng::AnimatorController>& RangedController() {
    static const auto controller = SoldierAnimator(AttackKind::Ranged);
    return controller;
}

// Order matters, because a builder copies the references it needs when its template is made: the
// decal comes before the explosions, and the explosions and the fire field before the projectiles
// using them. One captured too early would be null. The builders also don't call GetBattleAssets,
// whose static is still being initialised while this runs; entering it again from here would be
// undefined behaviour.
BattleAssets BuildAssets() {
    BattleAssets a;
    a.blue = eng::MakeMaterial("TeamBlue", {0.2f, 0.4f, 1.0f, 1});
    a.red = eng::MakeMaterial("TeamRed", {0.9f, 0.2f, 0.15f, 1});
    // The team materials are shared by a whole side, so the amount set on them is the bloodless
    // state everybody starts from.
    a.blue->SetFloat(eng::props::kBloodAmount, 0);
    a.red->SetFloat(eng::props::kBloodAmount, 0);
    const auto grey = eng::MakeMaterial("Stone", {0.5f, 0.5f, 0.5f, 1});
    const auto fire = eng::MakeMaterial("Fire", {1.0f, 0.5f, 0.1f, 1});
    const auto blood = eng::MakeMaterial("Blood", {0.5f, 0.0f, 0.0f, 1});
    const auto soot = eng::MakeMaterial("Soot", {0.1f, 0.1f, 0.1f, 0.8f});
    soot->SetTexture(eng::props::kMainTex, ScorchTexture());

    a.hitSpark = eng::MakeTemplate("HitSpark", [](eng::Object& root) {
        Burst(root, {1, 0.9f, 0.6f, 1}, 8, 3, 0.1f);
        AddSoundEffect(root, sounds::Hit, 0.35f, 0.15f);
    });
    // Drops of elixir rising from where an Orc fell; its life is the effect's own.
    const auto elixir = [](const char* name, int count, float size, float spread, float volume) {
        // Captured by value because the builder outlives this call; references to the arguments
        // would dangle by the time it runs.
        return eng::MakeTemplate(name, [=](eng::Object& root) {
            auto& ps = Burst(root, {0.85f, 0.35f, 1.0f, 1}, count, 3.5f, size);
            ps.main.startLifetime = 1.1f;
            // Negative gravity is what makes the drops rise instead of fall. They live 1.1 seconds
            // in place of the 0.6 that Burst sets.
            ps.main.gravityModifier = -0.25f;
            ps.shape.angle = 20;
            ps.shape.radius = spread;
            root.Add<WorldParticleSystemManager>().disableAfterDelay = 0.8f;
            AddSoundEffect(root, sounds::Coin, volume, 0.1f);
        });
    };
    a.normalElixir = elixir("OrcElixir", 14, 0.25f, 0.3f, 0.3f);
    a.eliteElixir = elixir("OrcEliteElixir", 40, 0.4f, 0.9f, 0.6f);
    a.structureElixir = elixir("StructureElixir", 70, 0.5f, 1.6f, 0.7f);
    a.deathPuff = eng::MakeTemplate("DeathPuff", [](eng::Object& root) {
        Burst(root, {0.8f, 0.8f, 0.8f, 1}, 20, 2, 0.4f);
    });
    a.muzzle = eng::MakeTemplate("Muzzle", [](eng::Object& root) {
        Burst(root, {1, 1, 0.8f, 1}, 5, 1, 0.15f);
    });
    a.bloodPool = eng::MakeTemplate("BloodPool", [blood](eng::Object& root) {
        Mesh(root, "Pool", eng::PrimitiveType::Plane, {0, 0, 0}, glm::vec3(0.12f), blood);
    });
    a.decal = eng::MakeTemplate("ExplosionDecal", [soot](eng::Object& root) {
        root.Add<ExplosionDecal>();
        // Raised by 0.01 so that the mark doesn't lie in the ground's own plane, where the two
        // surfaces would flicker.
        Mesh(root, "Mark", eng::PrimitiveType::Plane, {0, 0.01f, 0}, glm::vec3(0.25f), soot);
    });
    const eng::TemplateRef decal = a.decal;
    // `radius` sets the reach of the damage and nothing else: the burst is 30 particles of size
    // 0.5 for a radius of 2.0 and of 1.2 alike. The decal is copied into the builder, and without
    // `withDecal` the field keeps its default.
    auto explosion = [decal](const char* name, glm::vec4 color, float radius, bool withDecal) {
        return eng::MakeTemplate(name, [=](eng::Object& root) {
            auto& e = root.Add<Explosion>();
            e.entityLayer = Mask({"Entity", "Structure"});
            e.damageRadius = radius;
            if (withDecal) e.pfDecal = decal;
            Burst(root, color, 30, 4, 0.5f);
        });
    };
    a.explosion = explosion("Explosion", {1, 0.6f, 0.2f, 1}, 2.0f, true);
    a.fireExplosion = explosion("FireExplosion", {1, 0.3f, 0.1f, 1}, 1.2f, false);
    // Fire, smoke and rubble need three particle systems with different gravity and lifetime.
    // Burst adds one to the object it is given, so the fire sits on the root and the other two on
    // children.
    a.structureExplosion = eng::MakeTemplate("StructureExplosion", [decal](eng::Object& root) {
        auto& e = root.Add<Explosion>();
        e.entityLayer = Mask({"Entity", "Structure"});
        e.damageRadius = 3;
        e.pfDecal = decal;
        auto& fire = Burst(root, {1, 0.55f, 0.15f, 1}, 60, 6, 0.9f);
        fire.shape.angle = 70;
        fire.shape.radius = 1;
        auto& smoke = Burst(Point(root, "Smoke", {0, 1, 0}), {0.35f, 0.33f, 0.3f, 1}, 30, 2.5f, 1.4f);
        smoke.main.startLifetime = 1.6f;
        smoke.main.gravityModifier = -0.1f;
        smoke.shape.radius = 1.5f;
        auto& rubble = Burst(Point(root, "Rubble", {0, 1.5f, 0}), {0.55f, 0.52f, 0.48f, 1}, 40, 8, 0.35f);
        rubble.main.startLifetime = 1.4f;
        rubble.main.gravityModifier = 1.5f;
        rubble.shape.angle = 55;
        // Stones stay solid until their life ends, while the smoke is left to fade.
        rubble.fadeOut = false;
        AddSoundEffect(root, sounds::Hit, 1, 0);
    });
    a.fireField = eng::MakeTemplate("FireField", [fire](eng::Object& root) {
        auto& field = root.Add<DamageField>();
        // Burns characters but not buildings: "Structure" is left out here, unlike in the
        // explosions' masks.
        field.entityLayer = Mask({"Entity"});
        field.radius = 1.5f;
        // The disc is 3 across, twice the damage radius of 1.5, so the flames cover the ground
        // that hurts. A change to one calls for the other.
        Mesh(root, "Flames", eng::PrimitiveType::Cylinder, {0, 0, 0}, {3, 0.02f, 3}, fire);
        // Removal is requested while the field is being built, so it ends by itself and the
        // fireball that left it has nothing to clear up.
        root.GetWorld().Destroy(root, FireFieldDuration);
    });

    a.arrow = eng::MakeTemplate("Arrow", [blue = a.blue, red = a.red](eng::Object& root) {
        ProjectileBody(root, true);
        auto& arrow = root.Add<ArrowProjectile>();
        arrow.speed = 18;
        arrow.type = Projectile::EType::SpeedTarget;
        arrow.hitMask = Mask({"Entity", "Structure", "Wall", "Gate", "Ground"});
        arrow.hasTargetFollow = true;
        eng::Object& shaft = Point(root, "Shaft", {0, 0, 0});
        auto& mesh =
            Mesh(shaft, "Body", eng::PrimitiveType::Cylinder, {0, 0, -0.3f}, {0.05f, 0.3f, 0.05f}, red);
        // A cylinder stands along y, so it is turned a quarter about x to lie along the flight
        // direction z. With a half length of 0.3 and its centre at -0.3, the shaft reaches from
        // the root's origin back to -0.6, and the tip is where the arrow's position is.
        mesh.Owner().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        auto& visual = shaft.Add<ArrowVisual>();
        visual.parent = &root;
        visual.meshRenderer = {&mesh};
        visual.blueMaterial = blue;
        visual.redMaterial = red;
        arrow.arrowVisual = &visual;
        arrow.trail = &Point(root, "Trail", {0, 0, -0.5f}).Add<eng::TrailRenderer>();
    });
    a.cannonBall =
        eng::MakeTemplate("CannonBall", [explosionTemplate = a.explosion, grey](eng::Object& root) {
            ProjectileBody(root, true);
            auto& ball = root.Add<CanonProjectile>();
            ball.speed = 14;
            ball.type = Projectile::EType::HeightTarget;
            ball.maxHeight = 3;
            ball.hitMask = Mask({"Entity", "Structure", "Wall", "Gate", "Ground"});
            ball.pfExplosion = explosionTemplate;
            // The ball hangs under an object of its own, which the projectile gets as its visual;
            // it can be turned without turning the body, the collider or the trail.
            eng::Object& spin = Point(root, "Spin", {0, 0, 0});
            Mesh(spin, "Ball", eng::PrimitiveType::Sphere, {0, 0, 0}, glm::vec3(0.4f), grey);
            ball.visual = &spin;
            AddProjectileTrail(root, {0.78f, 0.74f, 0.68f, 0.6f}, 0.35f, 0.35f);
        });
    a.fireball = eng::MakeTemplate("Fireball", [explosionTemplate = a.fireExplosion, field = a.fireField,
                                                fire](eng::Object& root) {
        ProjectileBody(root, false);
        auto& ball = root.Add<FireballProjectile>();
        ball.speed = 12;
        ball.type = Projectile::EType::Normal;
        ball.hitMask = Mask({"Entity", "Structure", "Wall", "Gate", "Ground"});
        ball.hasTargetFollow = true;
        ball.hasExplosionDamage = true;
        ball.pfExplosion = explosionTemplate;
        ball.pfDamageField = field;
        auto& core = Mesh(root, "Core", eng::PrimitiveType::Sphere, {0, 0, 0}, glm::vec3(0.35f), fire);
        AddProjectileTrail(root, {1, 0.55f, 0.15f, 0.85f}, 0.45f, 0.3f);
        // Bound in the template: the burst fireball stops and only its fading flight effect remains.
        ball.OnCollisionEvent.AddBound(&ball, [body = eng::Ref<eng::Rigidbody>(root.Get<eng::Rigidbody>()),
                                               core = eng::Ref<eng::Object>(&core.Owner())] {
            // Both handles are tested because either object may already be gone when the hit is
            // reported.
            if (body) body->SetKinematic(true);
            if (core) core->SetActive(false);
        });
        auto& flight = Point(root, "Flight", {0, 0, 0}).Add<eng::ParticleSystem>();
        flight.main.startColor = {1, 0.5f, 0.1f, 1};
        flight.main.startSpeed = 0.5f;
        flight.emission.rateOverTime = 30;
        ball.ps = &flight;
    });
    a.lightning = eng::MakeTemplate("Lightning", [](eng::Object& root) {
        auto& line = root.Add<eng::LineRenderer>();
        line.SetWidth(0.08f);
        line.SetColor({0.7f, 0.8f, 1, 1});
        line.glow = 1.5f;
        auto& bolt = root.Add<GameLightning>();
        auto& spark = Point(root, "Strike", {0, 0, 0}).Add<eng::ParticleSystem>();
        spark.main.startColor = {0.7f, 0.8f, 1, 1};
        bolt.hitEffect = &spark;
    });
    return a;
}

// There is no default case, so a compiler can warn when a new kind is added without a projectile.
// Arrow leaves the switch and shares the final return, which also catches values outside the enum.
eng::TemplateRef ProjectileOf(ProjectileKind kind) {
    const BattleAssets& a = GetBattleAssets();
    switch (kind) {
        case ProjectileKind::CannonBall:
            return a.cannonBall;
        case ProjectileKind::Fireball:
            return a.fireball;
        case ProjectileKind::Arrow:
            break;
    }
    return a.arrow;
}

// The attack method of `kind` on `root`, its points placed for a body of the given height, or at
// `muzzle` when there is one.
void AddMethod(eng::Object& root, AttackKind kind, ProjectileKind projectile, bool hasAnimation, float height,
               eng::Object* muzzle = nullptr) {
    const BattleAssets& a = GetBattleAssets();
    // On the muzzle the points keep only their spread across it.
    auto at = [&](const char* name, glm::vec3 onBody) -> eng::Object& {
        // Height and forward distance are dropped, since the muzzle is already where shots leave:
        // ExtraLeft, at (-0.4, 0.75 * height, 0.4) on a body, becomes (-0.4, 0, 0) here, and
        // AttackPoint becomes the muzzle's origin.
        if (muzzle) return Point(*muzzle, name, {onBody.x, 0, 0});
        return Point(root, name, onBody);
    };
    // Common set-up of the three projectile kinds. It is also the one place where `hasAnimation`
    // reaches a method, which is why FiresAtEveryBegin names the same three.
    auto ranged = [&](RangeAttackMethod& m) {
        m.attackPoint = &at("AttackPoint", {0, height * 0.75f, 0.5f});
        m.pfProjectile = ProjectileOf(projectile);
        m.pfMuzzle = a.muzzle;
        m.accuracy = 0.1f;
        m.hasAnimation = hasAnimation;
    };
    switch (kind) {
        case AttackKind::Melee: {
            auto& m = root.Add<MeleeAttackMethod>();
            m.characterLayer = Mask({"Entity", "Structure"});
            // The blow spans from 0.3 to 1.8 in front of the body at half its height, which is 1.2
            // for a soldier 2.4 tall. Both points go on the root even when a muzzle is given.
            m.hitPoint1 = &Point(root, "HitPoint1", {0, height * 0.5f, 0.3f});
            m.hitPoint2 = &Point(root, "HitPoint2", {0, height * 0.5f, 1.8f});
            m.effectReferencePoint = m.hitPoint1;
            break;
        }
        case AttackKind::Ranged:
            ranged(root.Add<RangeAttackMethod>());
            break;
        case AttackKind::MultiShot: {
            auto& m = root.Add<MultiRangeAttackMethod>();
            ranged(m);
            m.additionalAttackPoint = {&at("ExtraLeft", {-0.4f, height * 0.75f, 0.4f}),
                                       &at("ExtraRight", {0.4f, height * 0.75f, 0.4f})};
            break;
        }
        case AttackKind::Rain: {
            auto& m = root.Add<RainProjectileAttackMethod>();
            ranged(m);
            m.additionalAttackCount = 4;
            // Replaces the 0.1 that ranged() has just written, so it has to stay after that call.
            m.accuracy = 1.0f;
            break;
        }
        case AttackKind::Laser: {
            auto& m = root.Add<LaserAttackMethod>();
            m.hitDuration = 0.5f;
            m.maxHitCount = 5;
            m.hitDamageBoost = 10;
            m.laserStartTransform = &at("LaserStart", {0, height * 0.75f, 0.4f});
            // The beam is a child of the root, not of the muzzle; just its start point goes there.
            // It is wired completely and then switched off, so nothing shows before the first
            // attack.
            eng::Object& beam = root.GetWorld().Create("Beam", &root);
            auto& line = beam.Add<eng::LineRenderer>();
            line.SetWidth(0.1f);
            line.SetColor({1, 0.2f, 0.2f, 1});
            line.glow = 1.2f;
            auto& controller = beam.Add<LaserController>();
            controller.lineRenderer = &line;
            controller.hitPS = &Point(beam, "Impact", {0, 0, 0});
            m.laser = &controller;
            beam.SetActive(false);
            break;
        }
        case AttackKind::Lightning: {
            auto& m = root.Add<LightningAttackMethod>();
            m.pfLightning = a.lightning;
            // Starts 0.3 above the head, at 2.7 for a soldier. On a muzzle this height is dropped
            // like the others.
            m.lightningStartPosition = &at("LightningStart", {0, height + 0.3f, 0.2f});
            break;
        }
    }
}

// The materials of a soldier's boost and fury parts.
struct SoldierEffectMaterials {
    eng::MaterialRef aura, auraEdge, shield, eyes, furyGlow;
};

// Emission is set apart from the base colour, so a part can be see-through and still bright: the
// aura has an alpha of 0.4 with its own red glow.
eng::MaterialRef Glow(const char* name, glm::vec4 color, glm::vec4 emission) {
    auto m = eng::MakeMaterial(name, color);
    m->SetColor(eng::props::kEmissionColor, emission);
    return m;
}

// The entries fill the struct by position, so their order must stay aura, auraEdge, shield, eyes,
// furyGlow. All soldiers share the one set.
const SoldierEffectMaterials& EffectMaterials() {
    static const SoldierEffectMaterials m{
        Glow("BossAura", {0.9f, 0.05f, 0.02f, 0.4f}, {0.55f, 0.02f, 0.0f, 1}),
        Glow("BossAuraEdge", {1.0f, 0.3f, 0.05f, 0.9f}, {0.9f, 0.2f, 0.0f, 1}),
        Glow("Shield", {0.35f, 0.6f, 1.0f, 0.4f}, {0.15f, 0.3f, 0.85f, 1}),
        Glow("FuryEyes", {1.0f, 0.9f, 0.2f, 1}, {1.0f, 0.7f, 0.1f, 1}),
        Glow("FuryWeapon", {1.0f, 0.45f, 0.05f, 0.55f}, {1.0f, 0.35f, 0.0f, 1}),
    };
    return m;
}

// The damage field, the ground disc, the rim and the embers all take their size from this value,
// so what the player sees matches what hurts.
constexpr float kBossAuraRadius = 2;

// A flat ring of unit outer radius on the ground plane, facing up.
eng::MeshRef RingMesh(float inner) {
    eng::Mesh m;
    m.name = "Ring";
    constexpr int kSegments = 48;
    // Runs one step past the last segment: 49 pairs of outer and inner vertices for 48 segments.
    // The last pair lies on the first, so the ring closes without wrapping the indices, and it
    // starts no segment of its own.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
        const glm::vec3 d(std::cos(a), 0, std::sin(a));
        m.vertices.insert(m.vertices.end(), {d, d * inner});
        m.normals.insert(m.normals.end(), {{0, 1, 0}, {0, 1, 0}});
        if (i == kSegments) break;
        // Outer vertices are even and inner ones odd, so segment 1 has k = 2 and gives the
        // triangles 2, 3, 4 and 3, 5, 4. In this order the cross product of a triangle's edges
        // points up like the normals; swapping two indices would turn the face down.
        const auto k = static_cast<std::uint32_t>(2 * i);
        m.indices.insert(m.indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
    return std::make_shared<const eng::Mesh>(std::move(m));
}

// The parts a soldier shows only under a boost, on `root` (the soldier) and `look` (its visual),
// all hidden until their boost: the boss aura (a damage field on the ground) and crown, the shield
// bubble, the fury eyes and weapon fire, and the speed trail.
void AddBoostParts(SoldierController& soldier, eng::Object& root, eng::Object& look, const Figure& figure,
                   float height) {
    eng::World& world = root.GetWorld();
    const SoldierEffectMaterials& m = EffectMaterials();

    // Placed on the root and not on the look, because it marks ground and carries a damage field.
    // Switching this one object hides or shows the disc, rim, embers and crown together.
    eng::Object& aura = world.Create("BossAura", &root);
    auto& field = aura.Add<DamageField>();
    field.entityLayer = Mask({"Entity"});
    field.radius = kBossAuraRadius;
    Mesh(aura, "Ground", eng::PrimitiveType::Cylinder, {0, 0.05f, 0},
         {2 * kBossAuraRadius, 0.02f, 2 * kBossAuraRadius}, m.aura);
    // Scaled by the radius of 2, an inner edge of 0.9 gives a band from 1.8 to 2. The rim sits at
    // 0.08, just over the disc, whose top is at 0.07.
    static const eng::MeshRef edge = RingMesh(0.9f);
    eng::Object& rim = world.Create("Edge", &aura);
    rim.SetLocalPosition({0, 0.08f, 0});
    rim.SetLocalScale(glm::vec3(kBossAuraRadius));
    rim.Add<eng::MeshRenderer>(edge, m.auraEdge);
    auto& embers = Stream(Point(aura, "Embers", {0, 0.1f, 0}), {1, 0.3f, 0.05f, 1}, 1.6f, 0.3f, 1.0f, 40);
    embers.shape.angle = 5;
    embers.shape.radius = kBossAuraRadius;
    // The crown rides with the aura: both come with the boss boost.
    eng::Object& crown = world.Create("Crown", &aura);
    // Sunk 0.08 below the top of the head so that the crown sits on it instead of floating.
    // Measures taken on the look can be used under the aura because both keep the root's origin.
    crown.SetLocalPosition({0, figure.headTop - 0.08f, figure.eyes.z * 0.2f});
    crown.Add<eng::MeshRenderer>(CrownMesh(), PaintedMaterial());
    aura.SetActive(false);
    soldier.damageField = &field;

    eng::Object& shield = world.Create("Shield", &look);
    // For a height of 2.4 the bubble is 2.28 across and centred at 1.2, so it reaches from 0.06 to
    // 2.34 and stays off the ground.
    Mesh(shield, "Bubble", eng::PrimitiveType::Sphere, {0, height * 0.5f, 0}, glm::vec3(height * 0.95f),
         m.shield);
    shield.SetActive(false);
    soldier.shield = &shield;

    eng::Object& eyes = world.Create("FuryEyes", &look);
    // One eye 0.09 to either side of the figure's eye point, pushed 0.01 forward to stand out from
    // the face.
    for (const float side : {-1.0f, 1.0f})
        Mesh(eyes, "Eye", eng::PrimitiveType::Sphere, figure.eyes + glm::vec3(side * 0.09f, 0, 0.01f),
             glm::vec3(0.09f), m.eyes);
    eyes.SetActive(false);
    soldier.furyEyes = &eyes;

    // The weapon's fire goes with the weapon's swing.
    eng::Object& fury = world.Create("FuryWeapon", figure.weaponArm ? figure.weaponArm : &look);
    // `weaponAt` is measured in the arm's space and has no meaning under the look. A figure
    // without a weapon arm gets a fixed spot near the right hand instead.
    fury.SetLocalPosition(figure.weaponArm ? figure.weaponAt : glm::vec3(0.4f, 1.2f, 0.4f));
    Mesh(fury, "Glow", eng::PrimitiveType::Sphere, {0, 0, 0}, glm::vec3(0.45f), m.furyGlow);
    Stream(fury, {1, 0.5f, 0.1f, 1}, 0.8f, 0.15f, 0.5f, 30).shape.radius = 0.3f;
    fury.SetActive(false);
    soldier.furyWeaponVFX = &fury;

    eng::Object& trail = world.Create("SpeedBoost", &root);
    auto& dust = Stream(trail, {0.5f, 0.95f, 1.0f, 1}, 0.6f, 0.3f, 0.6f, 20);
    // The soldier is handed the particle system, not its object. Since it doesn't play on waking,
    // switching the object on is not enough to start the dust.
    dust.main.playOnAwake = false;
    dust.shape.radius = 0.5f;
    trail.SetActive(false);
    soldier.boostVFX = &dust;
}

// Melee, laser and lightning pass whatever the flag says, because AddMethod never hands it to
// them. A new kind set up through ranged() there has to be added to this list, or its repeated
// shots go unnoticed.
bool FiresAtEveryBegin(AttackKind kind, bool methodHasAnimation) {
    const bool ranged =
        kind == AttackKind::Ranged || kind == AttackKind::MultiShot || kind == AttackKind::Rain;
    return ranged && !methodHasAnimation;
}

}  // namespace

// A single puff: with the steady rate at 0, the burst of `count` at time 0 is all that comes out,
// and the system doesn't loop. Callers adjust lifetime, gravity or shape on the returned system
// afterwards, as the elixir and the smoke do.
eng::ParticleSystem& Burst(eng::Object& o, glm::vec4 color, int count, float speed, float size) {
    auto& ps = o.Add<eng::ParticleSystem>();
    ps.main.loop = false;
    ps.main.startColor = color;
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startLifetime = 0.6f;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0, count}};
    return ps;
}

std::shared_ptr<const eng::AnimatorController> SoldierAnimator(AttackKind kind, float attackLength) {
    // A melee blow lands through the middle of the clip; a ranged clip releases its shot once, and
    // its window closes right after.
    const bool melee = kind == AttackKind::Melee;
    return AttackAnimator(melee ? 0.35f : 0.5f, melee ? 0.65f : 0.55f, attackLength);
}

// Built on the first call and kept until the program ends, so the reference stays valid and all
// users share the same materials and templates.
const BattleAssets& GetBattleAssets() {
    static const BattleAssets assets = BuildAssets();
    return assets;
}

// Gives the problem in words, or nothing when the recipe can be built; logging is left to the
// caller. A Ranged recipe with methodHasAnimation false is refused, while a Melee one with the
// same flag passes.
std::optional<std::string> CheckSoldier(const SoldierRecipe& recipe) {
    if (!recipe.unit) return "soldier template " + recipe.name + ": no unit definition";
    if (FiresAtEveryBegin(recipe.kind, recipe.methodHasAnimation)) {
        return "soldier template " + recipe.name +
               ": its attack method fires at every OnAttackBegin (hasAnimation false) under an animated "
               "visual, so each attack would fire two or three times";
    }
    return std::nullopt;
}

// `hasAttackAnimation` plays no part in the test: a projectile tower whose visual has no animation
// still needs methodHasAnimation set.
std::optional<std::string> CheckTower(const TowerRecipe& recipe) {
    if (FiresAtEveryBegin(recipe.kind, recipe.methodHasAnimation)) {
        return "tower template " + recipe.name +
               ": its attack method fires at every OnAttackBegin (hasAnimation false) under a visual that "
               "also begins and starts each attack, so each attack would fire two or three times";
    }
    return std::nullopt;
}

namespace {

// Carries the figure's measures and part pointers from AddLook to AddBoostParts, which places the
// crown, eyes and weapon fire by them.
struct Look {
    CharacterVisual* visual = nullptr;
    Figure figure;
};

// A soldier's figure on a "Visual" child of `root`, with its animator and CharacterVisual.
Look AddLook(eng::Object& root, AttackKind kind, FigureKind figureKind) {
    const BattleAssets& a = GetBattleAssets();
    eng::Object& look = root.GetWorld().Create("Visual", &root);
    // Laser and lightning soldiers use the ranged controller too; just melee has its own.
    look.Add<eng::Animator>(kind == AttackKind::Melee ? MeleeController() : RangedController());
    Figure figure = AddFigure(look, figureKind, a.red);
    auto& visual = look.Add<CharacterVisual>();
    visual.parent = &root;
    // The cloth wears the side's colour and shows the blood.
    visual.meshRenderer.assign(figure.cloth.begin(), figure.cloth.end());
    visual.blueMaterial = a.blue;
    visual.redMaterial = a.red;
    visual.pfHitVFXList = {a.hitSpark};
    visual.pfDeathEffect = a.deathPuff;
    visual.pfBloodPoolEffect = a.bloodPool;
    auto& drip = Point(look, "BloodDrip", {0, 1.0f, 0}).Add<eng::ParticleSystem>();
    // Kept still at the start; the visual gets the system and with it the control over the
    // dripping.
    drip.main.playOnAwake = false;
    drip.main.startColor = {0.6f, 0, 0, 1};
    drip.main.startSpeed = 0.2f;
    drip.main.gravityModifier = 1;
    drip.emission.rateOverTime = 6;
    visual.bloodDrippingPS = &drip;
    // The figure is moved out last, after the visual has copied the cloth pointers from it.
    return {&visual, std::move(figure)};
}

}  // namespace

// The look alone, without body, health or attack. The figure's measures are dropped, so boost
// parts can't be fitted afterwards from what this returns.
CharacterVisual& AddSoldierLook(eng::Object& root, AttackKind kind, FigureKind figure) {
    return *AddLook(root, kind, figure).visual;
}

// The recipe is checked when the template is made, not each time a soldier is built: a bad one is
// logged and gives null, which callers have to expect. The builder keeps its own copy of the
// recipe.
eng::TemplateRef MakeSoldierTemplate(const SoldierRecipe& recipe) {
    if (const auto problem = CheckSoldier(recipe)) {
        eng::Log::Error(*problem);
        return nullptr;
    }
    return eng::MakeTemplate(recipe.name, [recipe](eng::Object& root) {
        // Tall enough that the aim point, 2 units up, is inside the body.
        constexpr float height = 2.4f;
        // Projectiles, explosions, fire fields and melee blows select by this layer; on another
        // one the soldier would be passed over by their masks.
        root.SetLayer(eng::LayerMask::NameToLayer("Entity"));
        auto& body = root.Add<eng::CapsuleCollider>();
        body.radius = 0.4f;
        body.height = height;
        // Centred at half the height, so the capsule stands on the root's origin and reaches from
        // 0 to 2.4.
        body.center = {0, height * 0.5f, 0};
        root.Add<HealthModule>();
        auto& module = root.Add<EntityBattleModule>();
        module.targetEntity = true;
        module.targetStructure = true;
        module.isRange = recipe.kind != AttackKind::Melee;
        module.hasRotationRequired = true;
        // Places on the body are fractions of its height: the view point is at 1.92, the attack
        // point at 1.8 and the sticking point at 1.44, so they all follow a change of `height`.
        module.pointOfView = &Point(root, "PointOfView", {0, height * 0.8f, 0});
        AddMethod(root, recipe.kind, recipe.projectile, recipe.methodHasAnimation, height);
        // Walks once the object also carries a navigation agent behind MovableAgent.
        root.Add<EntityMovableModule>();
        auto& soldier = root.Add<SoldierController>();
        soldier.entitySO = recipe.unit;
        soldier.stickingTransform = &Point(root, "Stick", {0, height * 0.6f, 0});
        soldier.lightningPoint = &Point(root, "LightningPoint", {0, height, 0});
        soldier.pfNormalElixirPS = GetBattleAssets().normalElixir;
        soldier.pfEliteElixirPS = GetBattleAssets().eliteElixir;
        if (recipe.summonSound) AddSoundEffect(root, sounds::Summon, 0.6f, 0.05f);
        // The look comes before the boost parts, which hang on its object and need the figure's
        // measures.
        const Look look = AddLook(root, recipe.kind, FigureOf(recipe.name, recipe.kind));
        AddBoostParts(soldier, root, look.visual->Owner(), look.figure, height);
        AddFigureLooks(root, 0.75f);
    });
}

// Wraps a template instead of changing it: the new builder runs the old one first and then adds
// what walking needs, so `pf` remains usable for soldiers that stand still. `pf` is dereferenced
// at once and must not be null; AddSoldierTemplates keeps null ones out of its lists.
eng::TemplateRef Walking(const eng::TemplateRef& pf) {
    return eng::MakeTemplate(pf->name, [pf](eng::Object& root) {
        pf->build(root);
        AddStatsLabel(root.GetWorld(), root);
        auto& agent = root.Add<eng::NavAgent>();
        // The same as the radius of the soldier's capsule, so paths are planned for the width the
        // body has.
        agent.radius = 0.4f;
        agent.stoppingDistance = 0.5f;
        root.Add<NavMovableAgent>();
    });
}

// A refused recipe returns false before anything is added, so the root is left as it was.
bool AddTowerAttack(eng::Object& root, const TowerRecipe& recipe, const TowerMount& mount) {
    if (const auto problem = CheckTower(recipe)) {
        eng::Log::Error(*problem);
        return false;
    }
    auto& module = root.Add<EntityBattleModule>();
    module.targetEntity = true;
    module.isRange = recipe.kind != AttackKind::Melee;
    module.pointOfView = &Point(root, "PointOfView", {0, mount.height, 0});
    // With a turret just that part turns to the target; without one the module isn't told to wait
    // for any rotation.
    if (mount.turret) {
        module.hasRotationRequired = true;
        module.rotationTarget = mount.turret;
    }
    AddMethod(root, recipe.kind, recipe.projectile, recipe.methodHasAnimation, mount.height, mount.muzzle);
    return true;
}

bool AddTowerBattleParts(eng::Object& root, const TowerRecipe& recipe) {
    // The empty mount means no turret and no muzzle, so the attack points go on the root. Leaving
    // here on failure keeps a tower without an attack from getting a visual.
    if (!AddTowerAttack(root, recipe, {})) return false;
    const BattleAssets& a = GetBattleAssets();
    eng::Object& look = root.GetWorld().Create("Visual", &root);
    // The animator and the visual's hasAttackAnimation below come from the same flag and have to
    // agree, since the visual would otherwise count on an animation that isn't there.
    if (recipe.hasAttackAnimation) look.Add<eng::Animator>(RangedController());
    // The cylinder is two units tall before scaling, so the base fills 0 to 3 and the top, 0.6
    // thick around 3.3, rests on it.
    auto& base = Mesh(look, "Base", eng::PrimitiveType::Cylinder, {0, 1.5f, 0}, {1.6f, 1.5f, 1.6f}, a.red);
    auto& top = Mesh(look, "Top", eng::PrimitiveType::Cube, {0, 3.3f, 0}, {2.0f, 0.6f, 2.0f}, a.red);
    auto& visual = look.Add<TowerVisual>();
    visual.parent = &root;
    visual.meshRenderer = {&base, &top};
    visual.blueMaterial = a.blue;
    visual.redMaterial = a.red;
    visual.pfHitVFXList = {a.hitSpark};
    visual.hasAttackAnimation = recipe.hasAttackAnimation;
    return true;
}

eng::TemplateRef SoldierTemplateOf(const Definitions& definitions,
                                   const std::shared_ptr<const ::UnitSO>& unit, bool playerSoldier) {
    // A missing unit is no error here and gives null without a log entry, unlike a unit whose
    // attack is unknown.
    if (!unit) return nullptr;
    std::string name;
    // Finds the asset name behind a definition, which the attack table is keyed by. Pointers are
    // compared, so an equal copy of the unit doesn't match, and if two names share one definition
    // the last one visited wins.
    for (const auto& [assetName, definition] : definitions.units) {
        if (definition == unit) name = assetName;
    }
    const auto attack = definitions.unitAttacks.find(name);
    if (attack == definitions.unitAttacks.end()) {
        eng::Log::Error("soldier template " + name + ": its data names no attack method");
        return nullptr;
    }
    // methodHasAnimation is fixed to true, because soldiers have an animated visual and
    // CheckSoldier would refuse the projectile kinds without it. `playerSoldier` decides about the
    // summon sound.
    return MakeSoldierTemplate(
        {name, unit, attack->second.method, attack->second.projectile, true, playerSoldier});
}

void AddSoldierTemplates(GameAssets& assets, const Definitions& definitions) {
    const auto add = [&definitions](std::vector<SoldierAsset>& list,
                                    const std::shared_ptr<const ::UnitSO>& unit, bool playerSoldier) {
        // Units without a usable template are left out, so a list can be shorter than its source
        // and its positions needn't match.
        if (auto pf = SoldierTemplateOf(definitions, unit, playerSoldier))
            list.push_back({std::move(pf), unit});
    };
    // Entries are appended, so a second call on the same assets would list each soldier twice.
    for (const auto& unit : definitions.soDatabase.soldierSOList)
        add(assets.soldierList, unit, true);
    const auto& orcs = definitions.waveManager;
    for (const auto& unit : {orcs.archerSO, orcs.spearSO, orcs.knightSO, orcs.mageSO})
        add(assets.orcList, unit, false);
}

}  // namespace content
