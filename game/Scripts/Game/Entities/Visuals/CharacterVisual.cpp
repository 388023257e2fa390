/*
 * Drives a soldier's animator, blood and death effects from the parent events that EntityVisual
 * forwards. An attack is a round trip: OnAttack sets isAttacking and fires the trigger, the clip's
 * key frames call the parent's attack method, and the end key frame clears isAttacking. Until that
 * key frame arrives, further attacks are ignored.
 */
#include "game/Scripts/Game/Entities/Visuals/CharacterVisual.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Random.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"

namespace selvane::keldwyn::core {

float CharacterVisual::BloodAmount(float normalizedHealth) {
    // The value jumps as soon as health leaves full: 1.0 gives 0, 0.99 gives 0.505 and 0 gives 1.
    return normalizedHealth < 1 ? 1 - 0.5f * normalizedHealth : 0.0f;
}

void CharacterVisual::Awake() {
    RegisterAttackKeyFrames<CharacterVisual>();
    EntityVisual::Awake();
    // Looked up once, so the parent must be set before Awake; otherwise ShowWalking reports not
    // walking.
    if (const eng::Object* p = Parent()) movable = p->Get<IMovable>();
}

void CharacterVisual::ShowWalking() {
    eng::Animator* a = GetAnimator();
    if (!a) return;
    // Every frame for every soldier: the flag's index is looked up once per controller.
    if (!walkingLookedUp || a->Controller() != walkingController) {
        walkingController = a->Controller();
        walkingParameter = a->ParameterIndex("IsWalking", eng::AnimatorParameterType::Bool);
        // The separate flag forces the first lookup even when the controller is null, which would
        // equal walkingController's initial value.
        walkingLookedUp = true;
    }
    const IMovable* m = movable.Get();
    a->SetBool(walkingParameter, m && m->IsMoving());
}

void CharacterVisual::OnAttack(eng::Object* target, glm::vec3 targetPosition) {
    // Never a second attack animation over a running one.
    if (isAttacking) return;
    // The return above also skips the base's OnAttackBegin, so the attack method is not told of a
    // target in the middle of an animation.
    isAttacking = true;
    EntityVisual::OnAttack(target, targetPosition);
    if (eng::Animator* a = GetAnimator()) a->SetTrigger("OnAttack");
}

void CharacterVisual::OnHit(const DamageData& damageData, const std::optional<DamageHitData>& damageHitData) {
    EntityVisual::OnHit(damageData, damageHitData);
    if (eng::Animator* a = GetAnimator()) a->SetTrigger("OnHit");
    const eng::Object* p = Parent();
    const auto* damageable = p ? p->Get<IDamageable>() : nullptr;
    if (!damageable) return;
    const float blood = BloodAmount(damageable->GetNormalizedValue());
    for (const auto& renderer : meshRenderer) {
        if (auto* r = renderer.Get()) r->Material().SetFloat(bloodID, blood);
    }
    if (auto* ps = bloodDrippingPS.Get()) {
        // Dripping blood is reached at half health, as 1 - 0.5 x 0.5 = 0.75. A hit that leaves
        // health above half stops the dripping.
        if (blood >= DrippingBlood) {
            if (!ps->IsEmitting()) ps->Play();
        } else {
            ps->Stop();
        }
    }
}

void CharacterVisual::OnDeath() {
    eng::World& world = GetWorld();
    const glm::vec3 position = Owner().Position();
    if (pfDeathEffect) {
        // Both death effects are created without a parent, so they do not go away with the
        // soldier's object and need their own timed removal.
        world.Destroy(
            world.Instantiate(*pfDeathEffect, nullptr, position + glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0)),
            DeathEffectDuration);
    }
    if (pfBloodPoolEffect) {
        // Whole degrees from 0 to 179, since the integer Range leaves out its upper bound.
        const int r = eng::Random::Global().Range(0, 180);
        // Euler (-90, 0, r): roll about z first, then lay flat about x.
        const glm::quat rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(glm::radians(static_cast<float>(r)), glm::vec3(0, 0, 1));
        // The small lift keeps the flat pool from sharing a plane with ground at the soldier's
        // height.
        world.Destroy(
            world.Instantiate(*pfBloodPoolEffect, nullptr, position + glm::vec3(0, 0.001f, 0), rotation),
            BloodPoolDuration);
    }
}

void CharacterVisual::OnAttackStartKeyFrame() {
    if (auto* method = BattleMethodOf(Parent())) method->OnAttackStart();
}

void CharacterVisual::OnAttackStopKeyFrame() {
    if (auto* method = BattleMethodOf(Parent())) method->OnAttackStop();
}

void CharacterVisual::OnAttackAnimationEndKeyFrame() {
    if (auto* method = BattleMethodOf(Parent())) method->OnAttackEnd();
    // Cleared after OnAttackEnd, so an attack raised from inside that call is still refused.
    isAttacking = false;
}

}  // namespace selvane::keldwyn::core
