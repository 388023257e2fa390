#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Game/Entities/Interfaces/IMovable.h"
#include "game/Scripts/Game/Entities/Visuals/EntityVisual.h"

namespace selvane::keldwyn::core {

// A soldier's visual: walking flag, attack animation, blood that grows as health falls, and
// the death effects.
class CharacterVisual : public EntityVisual {
public:
    static constexpr double DeathEffectDuration = 5.0;
    static constexpr double BloodPoolDuration = 15.0;
    static constexpr float DrippingBlood = 0.75f;

    eng::TemplateRef pfDeathEffect;
    eng::TemplateRef pfBloodPoolEffect;
    eng::Ref<eng::ParticleSystem> bloodDrippingPS;

    // 1 - 0.5 x health below full health, 0 at full health.
    static float BloodAmount(float normalizedHealth);

    void Awake() override;
    // The animator's walking flag from the parent's movement. The soldier calls it once a frame,
    // at the end of its own step; without a soldier the flag keeps its default (not walking).
    void ShowWalking();
    // The animator ShowWalking sets the flag of.
    const eng::Animator* WalkingAnimator() const { return GetAnimator(); }
    void OnHit(const DamageData& damageData, const std::optional<DamageHitData>& damageHitData) override;
    void OnDeath() override;
    void OnAttack(eng::Object* target, glm::vec3 targetPosition) override;

    void OnAttackStartKeyFrame();
    void OnAttackStopKeyFrame();
    void OnAttackAnimationEndKeyFrame();
    bool IsAttacking() const { return isAttacking; }

private:
    std::string_view bloodID = eng::props::kBloodAmount;
    eng::Ref<IMovable> movable;
    const eng::AnimatorController* walkingController = nullptr;
    int walkingParameter = -1;
    bool walkingLookedUp = false;
    bool isAttacking = false;
};

}  // namespace selvane::keldwyn::core
