#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/Scripts/Game/Entities/Modules/Damage/DamageData.h"
#include "game/Scripts/Game/Entities/Visuals/TeamMaterialVisual.h"

namespace selvane::keldwyn::core {

class IBattleMethod;

// The attack method a visual drives: on the entity's object, the visual's parent.
IBattleMethod* BattleMethodOf(const eng::Object* parent);

// The attack clip's key frames call these by name on the animator's object.
template <class Visual>
void RegisterAttackKeyFrames() {
    static const bool registered = [] {
        eng::KeyFrameOperations::Register("OnAttackStartKeyFrame", &Visual::OnAttackStartKeyFrame);
        eng::KeyFrameOperations::Register("OnAttackStopKeyFrame", &Visual::OnAttackStopKeyFrame);
        eng::KeyFrameOperations::Register("OnAttackAnimationEndKeyFrame",
                                          &Visual::OnAttackAnimationEndKeyFrame);
        return true;
    }();
    (void)registered;
}

// Hit effects, the second OnAttackBegin of each attack and the attack animation's speed.
class EntityVisual : public TeamMaterialVisual {
public:
    static constexpr double HitEffectDuration = 5.0;
    static constexpr float MaxAttackAnimationSpeed = 3.0f;

    std::vector<eng::TemplateRef> pfHitVFXList;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() final;

    virtual void OnHit(const DamageData& damageData, const std::optional<DamageHitData>& damageHitData);
    virtual void OnHeal(int amount);
    virtual void OnDeath();
    virtual void OnAttack(eng::Object* target, glm::vec3 targetPosition);

    void AddChild(eng::Object& child);
    void ClearChildren();

    // The speed factor of the attack clip for the parent's attack speed: the clip fills one
    // period when it is shorter than 1 s, 1 s otherwise, never faster than 3 times.
    float AttackAnimationSpeed() const;

protected:
    eng::Animator* GetAnimator() const { return animator.Get(); }

    std::vector<eng::Ref<eng::Object>> children;
    eng::Ref<eng::Animator> animator;

private:
    eng::ScopedConnections subscriptions;
};

}  // namespace selvane::keldwyn::core
