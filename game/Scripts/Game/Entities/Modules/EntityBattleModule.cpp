/*
 * Finds an enemy, turns towards it and launches attacks on it. Update advances two timers: once
 * CheckDuration has passed it may pick a new closestTarget through ChooseTarget and the physics
 * search, and in every frame it runs TestAndAttack on the target it holds. That path checks range,
 * then facing if required, and ends in TryAttack, which enforces the cadence, starts the
 * IBattleMethod and raises the event. Awake must run first, because it caches the entity, attack
 * method and stats; without stats no search finds a target and no attack starts.
 */
#include "game/Scripts/Game/Entities/Modules/EntityBattleModule.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "game/Scripts/Game/Entities/BattleMethods/Facing.h"
#include "game/Scripts/Game/Entities/Character/TeamRoster.h"
#include "game/Scripts/Game/Entities/Interfaces/IDetectable.h"
#include "game/Scripts/Utils/Constants.h"

namespace selvane::keldwyn::core {

namespace {

constexpr float kFacingToleranceDegrees = 10.0f;
// 1 - cos(half angle) of a turn too small to see (about 0.05 degrees).
constexpr float kSettledTurn = 1e-7f;

// The layer table never changes: each mask is looked up by name once.
eng::LayerMask StructureMask() {
    static const eng::LayerMask mask = eng::LayerMask::GetMask({Constants::StructureLayer});
    return mask;
}
int StructureLayer() {
    static const int layer = eng::LayerMask::NameToLayer(Constants::StructureLayer);
    return layer;
}
eng::LayerMask EntityMask() {
    static const eng::LayerMask mask = eng::LayerMask::GetMask({Constants::EntityLayer});
    return mask;
}
eng::LayerMask WallMask() {
    static const eng::LayerMask mask = eng::LayerMask::GetMask({"Wall", "Gate", "Ground"});
    return mask;
}
eng::LayerMask InvisibleWallMask() {
    static const eng::LayerMask mask = eng::LayerMask::GetMask({"InvisibleWall"});
    return mask;
}

}  // namespace

void EntityBattleModule::Awake() {
    entity = Get<IEntity>();
    battleMethod = Get<IBattleMethod>();
    stats = Get<IStats>();
}

eng::Object& EntityBattleModule::PointOfView() const {
    eng::Object* pov = pointOfView.Get();
    return pov ? *pov : Owner();
}

eng::Object& EntityBattleModule::RotatingPart() const {
    eng::Object* part = rotationTarget.Get();
    return part ? *part : Owner();
}

eng::LayerMask EntityBattleModule::TargetMask() const {
    eng::LayerMask mask;
    if (targetStructure) mask = mask | StructureMask();
    if (targetEntity) mask = mask | EntityMask();
    return mask;
}

glm::vec3 EntityBattleModule::GetTargetPosition(const eng::Object& target) const {
    if (const auto* detectable = target.Get<IDetectable>()) return detectable->GetDetectionPosition();
    return target.Position();
}

bool EntityBattleModule::IsInAttackRange(const eng::Object* target) const {
    if (!target) return false;
    const IStats* s = stats.Get();
    const float d = glm::distance(Owner().Position(), target->Position());
    return s && s->GetMinRange() <= d && d <= s->GetMaxRange();
}

void EntityBattleModule::Update() {
    const float dt = GetWorld().DeltaTime();
    checkTime += dt;
    lastAttackTime += dt;
    // Cleared every frame, so HasAttackRange stays true only while TestAndAttack keeps confirming
    // it.
    hasRangeAttack = false;
    if (checkTime >= CheckDuration) {
        // The excess is dropped: with frames of 0.03 s the check runs on every fourth frame, 0.12
        // s apart.
        checkTime = 0;
        eng::Object* current = closestTarget.Get();
        // A null target fails IsInAttackRange, which keeps the IsShown call from dereferencing it.
        const bool keep = keepFocusOnSelectedTarget && IsInAttackRange(current) && current->IsShown();
        if (!keep) ChooseTarget();
    }
    if (eng::Object* target = closestTarget.Get(); target && !target->IsDestroying()) {
        TestAndAttack(GetTargetPosition(*target));
    }
}

void EntityBattleModule::ChooseTarget() {
    if (targetStructureInPriorityOrder) {
        // This pass searches structures even when targetStructure is off. If it finds none, the
        // pass below decides, and it may clear the target by assigning null.
        closestTarget = ClosestValidTarget(StructureMask());
        if (closestTarget) return;
    }
    closestTarget = ClosestValidTarget(TargetMask());
}

eng::Object* EntityBattleModule::ClosestValidTarget(eng::LayerMask mask) const {
    auto* physics = GetWorld().Find<eng::Physics>();
    const IStats* s = stats.Get();
    if (!physics || !s || mask.value == 0) return nullptr;
    Seeker seeker;
    // Without an IEntity the seeker counts as Team::None, so candidates of that team are refused
    // as its own side.
    seeker.team = entity ? entity->GetTeam() : Team::None;
    seeker.position = Owner().Position();
    seeker.minRange = s->GetMinRange();
    seeker.physics = physics;
    seeker.roster = GetWorld().Find<TeamRoster>();
    // The nearest valid one, ties to the collider created first: the physics offers the
    // colliders in the sphere nearest first, so only the nearest few are tested.
    eng::Collider* best = physics->OverlapSphereNearest(
        seeker.position, s->GetDetectionRange(), mask,
        [this, &seeker](eng::Collider& collider) { return IsValidTarget(collider, seeker); });
    return best ? &best->Owner() : nullptr;
}

bool EntityBattleModule::IsValidTarget(eng::Collider& collider, const Seeker& seeker) const {
    eng::Object& candidate = collider.Owner();
    // Most colliders near a soldier are its own side's: the roster knows without the object.
    if (seeker.roster) {
        // An object the roster does not know, or lists under another team, falls through to the
        // full checks below.
        if (const auto side = seeker.roster->Find(&candidate); side && *side == seeker.team) return false;
    }
    const auto* other = candidate.Get<IEntity>();
    if (!other || other->GetTeam() == seeker.team) return false;
    const auto* detectable = candidate.Get<IDetectable>();
    if (!detectable || !(detectable->IsDetectable() || canTargetNonDetectable)) return false;
    const glm::vec3 moduleP = seeker.position;
    const glm::vec3 p = detectable->GetDetectionPosition();  // what GetTargetPosition gives a detectable
    if (glm::distance(moduleP, p) < seeker.minRange) return false;

    eng::Physics* physics = seeker.physics;
    glm::vec3 sightLine = p - moduleP;
    if (!canTargetThroughWall && physics) {
        const eng::LayerMask walls = WallMask();
        // Every viewpoint needs a clear line: one wall hit from the main one or from an extra one
        // rejects the candidate. The length test avoids dividing by zero when a viewpoint sits on
        // the aim point.
        auto blocked = [&](const eng::Object& from) {
            sightLine = p - from.Position();
            const float length = glm::length(sightLine);
            return length > 0 &&
                   physics->Raycast(from.Position(), sightLine / length, length, walls).has_value();
        };
        if (blocked(PointOfView())) return false;
        for (const auto& extra : additionalPointOfViews) {
            if (const eng::Object* from = extra.Get(); from && blocked(*from)) return false;
        }
    }
    // Structures skip this test whatever the flag says.
    if (!canTargetEntityThroughInvisibleWall && physics && candidate.Layer() != StructureLayer()) {
        const float length = glm::length(sightLine);
        if (length > 0 &&
            physics->Raycast(moduleP, sightLine / length, length, InvisibleWallMask()).has_value()) {
            return false;
        }
    }
    return true;
}

void EntityBattleModule::TestAndAttack(glm::vec3 p) {
    eng::Object* target = closestTarget.Get();
    const IStats* s = stats.Get();
    if (!target || !s) return;
    if (!isRange) {
        // A melee reach counts from the target's surface, not its centre: where the sight line
        // meets the target, when nothing on the target layers stands in between.
        if (auto* physics = GetWorld().Find<eng::Physics>()) {
            const glm::vec3 from = PointOfView().Position();
            const float length = glm::distance(from, p);
            if (length > 0) {
                if (const auto hit =
                        physics->RaycastTo(*target, from, (p - from) / length, length, TargetMask()))
                    p = hit->point;
            }
        }
    }
    const float d = glm::distance(Owner().Position(), p);
    // With a maximum range of 2, a target centred 2.5 away but with its surface at 1.8 is in melee
    // reach. Ranged modules are held to the minimum only.
    if (!isRange && !(s->GetMinRange() <= d && d <= s->GetMaxRange())) return;
    if (isRange && d < s->GetMinRange()) return;
    // Set before the facing test, so HasAttackRange is already true while the entity is still
    // turning.
    hasRangeAttack = true;
    if (hasRotationRequired && !Faces(*target)) return;
    TryAttack(target);
}

// Turns the rotating part one step towards the target, then measures the horizontal angle that is
// left, so the frame that brings it within the tolerance can already attack.
bool EntityBattleModule::Faces(const eng::Object& target) {
    const glm::vec3 toTarget = target.Position() - PointOfView().Position();
    const float length = glm::length(toTarget);
    const glm::vec3 u = length > 0 ? toTarget / length : glm::vec3(0.0f);
    const glm::vec2 h(u.x, u.z);
    eng::Object& part = RotatingPart();
    // When the target is nearly straight above or below, its horizontal direction is too short to
    // steer by, so the part keeps its rotation.
    if (glm::length(h) > 0.1f) {
        // At 0.02 s per frame and speed 5, t is 0.1: each frame covers about a tenth of the
        // remaining turn, which slows near the goal. The cap at 1 prevents overshooting on long
        // frames.
        const float t = std::min(1.0f, GetWorld().DeltaTime() * rotationSpeed);
        const glm::quat goal = LookRotation(glm::vec3(h.x, 0, h.y));
        glm::quat from = part.Rotation();
        // A quaternion and its negation are the same rotation; flipping the sign makes the blend
        // take the shorter way round.
        if (glm::dot(from, goal) < 0) from = -from;
        // A part already turned to its goal is left alone: every write moves its transform, and
        // each move makes the next physics query of any entity bring all colliders up to date.
        if (1 - glm::dot(from, goal) > kSettledTurn)
            part.SetRotation(glm::normalize(glm::lerp(from, goal, t)));
    }
    const glm::vec3 forward = part.Forward();
    const glm::vec2 f(forward.x, forward.z);
    if (glm::length(h) <= 0 || glm::length(f) <= 0) return true;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosine = glm::clamp(glm::dot(glm::normalize(h), glm::normalize(f)), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine)) <= kFacingToleranceDegrees;
}

void EntityBattleModule::TryAttack(eng::Object* target) {
    if (!target) return;
    IBattleMethod* method = battleMethod.Get();
    const IStats* s = stats.Get();
    // Attack speed must be positive because the next line divides by it; an EntityController
    // without stats reads 0 and so does not attack.
    if (!method || !method->IsAvailable() || !s || !(s->GetAttackSpeed() > 0)) return;
    // Speed 2 means at least 0.5 s between attacks. The timer starts at 0, so the first attack
    // waits as well, and time beyond the interval is not carried over.
    if (lastAttackTime < 1.0f / s->GetAttackSpeed()) return;
    lastAttackTime = 0;
    const glm::vec3 position = target->Position();
    method->OnAttackBegin(target, position);
    onAttackOnTarget.Invoke(target, position);
}

}  // namespace selvane::keldwyn::core
