#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "game/Scripts/SliderSystem/SliderSystem.h"

namespace selvane::keldwyn::core {

// A health bar plus a stack of shield bars (each half the maximum health) that take hits first.
class HealthModule : public eng::Component, public IDamageable, public ISlider {
public:
    // (damage, position, critical, victim) of every accepted hit of every module.
    static eng::Event<int, glm::vec3, bool, eng::Object&> OnStaticHitEvent;

    bool destroyOnDeath = true;
    eng::Event<> OnKillEvent;  // after OnDeath
    eng::Event<> OnHitEvent;   // last, on every accepted hit
    // Whether a shield bar stands, each time that changes (bars added, the last one broken).
    eng::Event<bool> OnShieldEvent;

    HitEvent& OnHit() final { return onHit; }
    eng::Event<int>& OnHeal() final { return onHeal; }
    eng::Event<>& OnDeath() final { return onDeath; }

    SliderSystem& HealthSystem() { return healthSystem; }
    const SliderSystem& HealthSystem() const { return healthSystem; }
    // The top (last) bar takes hits first.
    const std::vector<std::unique_ptr<SliderSystem>>& ArmorSystemStack() const { return armorSystemStack; }
    float MalusHealth() const { return malusHealth; }
    void SetMalusHealth(float value) { malusHealth = value; }

    // Sizes the bars from the object's stats; once, unless forced (a forced run rebuilds the shields).
    void Init(bool force);
    void AddArmor(int count);
    bool HasShield() const { return !armorSystemStack.empty(); }

    void TakeDamage(const DamageData& damageData,
                    std::optional<DamageHitData> damageHitData = std::nullopt) final;
    void Heal(int amount);
    void Heal(int amount, eng::Object* source) final;
    int GetCurrentHealth() const final;
    int GetMaxHealth() const final;
    float GetNormalizedValue() const final { return healthSystem.GetNormalizedValue(); }
    bool IsAlive() const final { return healthSystem.CurrentValue() > 0; }

    float MaxValue() const final { return healthSystem.MaxValue(); }
    void SetMaxValue(float value) final { healthSystem.SetMaxValue(value); }
    float CurrentValue() const final { return healthSystem.CurrentValue(); }
    void SetCurrentValue(float value) final { healthSystem.SetCurrentValue(value); }

    void Start() override;
    // The death check.
    void Update() override;

private:
    void ApplyDamage(int damage);
    void PushShield();
    void ShieldMayHaveChanged(bool before);

    HitEvent onHit;
    eng::Event<int> onHeal;
    eng::Event<> onDeath;
    SliderSystem healthSystem;
    std::vector<std::unique_ptr<SliderSystem>> armorSystemStack;
    float malusHealth = 0;
    bool isInit = false;
};

}  // namespace selvane::keldwyn::core
