/*
 * Connects an entity's events to what the player sees. While enabled, the visual listens to the
 * hit, heal, death and attack events of its parent object and passes them to virtual handlers that
 * subclasses extend. The base handlers spawn a hit effect and, on an attack, give the target to
 * the parent's attack method and set the clip's speed. It also tracks attached child objects so
 * that they can be destroyed together.
 */
#include "game/Scripts/Game/Entities/Visuals/EntityVisual.h"

#include <algorithm>

#include "game/Scripts/Game/Entities/BattleMethods/Facing.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattle.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"
#include "game/Scripts/Game/Entities/Interfaces/IStats.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

IBattleMethod* BattleMethodOf(const eng::Object* parent) {
    return parent ? parent->Get<IBattleMethod>() : nullptr;
}

void EntityVisual::Awake() {
    animator = Get<eng::Animator>();
}

void EntityVisual::OnEnable() {
    eng::Object* p = Parent();
    // The parent must be set before enabling: without one nothing is subscribed until the next
    // enable.
    if (!p) return;
    if (auto* damageable = p->Get<IDamageable>()) {
        // The lambda calls the virtual handler, so a subclass's override runs.
        subscriptions += damageable->OnHit().Add(
            this, [this](DamageData data, std::optional<DamageHitData> hit) { OnHit(data, hit); });
        subscriptions += damageable->OnHeal().Add(this, [this](int amount) { OnHeal(amount); });
        subscriptions += damageable->OnDeath().Add(this, [this] { OnDeath(); });
    }
    if (auto* battle = p->Get<IBattle>()) {
        subscriptions += battle->OnAttackOnTarget().Add(
            this, [this](eng::Object* target, glm::vec3 position) { OnAttack(target, position); });
    }
}

void EntityVisual::OnDisable() {
    // OnEnable subscribes afresh each time, so connections left here would deliver each event
    // twice after a re-enable.
    subscriptions.Clear();
}

void EntityVisual::OnHit(const DamageData&, const std::optional<DamageHitData>& damageHitData) {
    if (!damageHitData || pfHitVFXList.empty()) return;
    const eng::TemplateRef effect = Utils::GetRandomElementFromList(pfHitVFXList, false);
    if (!effect) return;
    const glm::vec3 normal = damageHitData->HitNormal;
    // Facing back the way the hit came.
    const glm::quat rotation = normal == glm::vec3(0.0f) ? glm::quat(1, 0, 0, 0) : LookRotation(-normal);
    eng::World& world = GetWorld();
    world.Destroy(world.Instantiate(*effect, nullptr, damageHitData->HitPoint, rotation), HitEffectDuration);
}

void EntityVisual::OnHeal(int) {}

void EntityVisual::OnDeath() {}

float EntityVisual::AttackAnimationSpeed() const {
    const eng::Animator* a = animator.Get();
    const eng::AnimationClip* clip = nullptr;
    if (a) {
        for (const eng::AnimationClip& c : a->Clips()) {
            // The first clip with "Attack" in its name wins; the match is case-sensitive.
            if (c.name.find("Attack") != std::string::npos) {
                clip = &c;
                break;
            }
        }
    }
    const eng::Object* p = Parent();
    const IStats* stats = p ? p->Get<IStats>() : nullptr;
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds,
    // before the division below.
    if (!clip || !stats || !(stats->GetAttackSpeed() > 0)) return 1.0f;
    // A 0.8 s clip at 2 attacks per second must fit 0.5 s and plays at 1.6. At 0.5 attacks per
    // second the period is capped at 1 s, so it plays at 0.8. A 2 s clip at 2 per second would
    // need 4 and is held at 3.
    return std::min(MaxAttackAnimationSpeed, clip->length / std::min(1.0f, 1.0f / stats->GetAttackSpeed()));
}

void EntityVisual::OnAttack(eng::Object* target, glm::vec3 targetPosition) {
    eng::Object* p = Parent();
    // Subclasses call this base handler before they fire a trigger or a shot, so the method has
    // its target by the time OnAttackStart comes.
    if (auto* method = p ? p->Get<IBattleMethod>() : nullptr) method->OnAttackBegin(target, targetPosition);
    if (eng::Animator* a = animator.Get();
        a && a->HasParameter("AttackSpeed", eng::AnimatorParameterType::Float)) {
        a->SetFloat("AttackSpeed", AttackAnimationSpeed());
    }
}

void EntityVisual::AddChild(eng::Object& child) {
    child.SetParent(&Owner(), true);
    children.emplace_back(&child);
}

void EntityVisual::ClearChildren() {
    for (const auto& child : children) {
        // Children already destroyed elsewhere resolve to null and are skipped.
        if (eng::Object* c = child.Get()) GetWorld().Destroy(*c);
    }
    children.clear();
}

}  // namespace selvane::keldwyn::core
