/*
 * Contract for things that take damage or healing: callers pass a DamageData to TakeDamage, and
 * listeners subscribe to the hit, heal and death events.
 */
#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Modules/Damage/DamageData.h"

namespace selvane::keldwyn::core {

using HitEvent = eng::Event<DamageData, std::optional<DamageHitData>>;

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual HitEvent& OnHit() = 0;
    virtual eng::Event<int>& OnHeal() = 0;
    virtual eng::Event<>& OnDeath() = 0;
    // HealthModule passes the optional hit data on to OnHit as it came, so listeners must handle
    // an empty one.
    virtual void TakeDamage(const DamageData& damageData,
                            std::optional<DamageHitData> damageHitData = std::nullopt) = 0;
    virtual void Heal(int amount, eng::Object* source) = 0;
    virtual int GetCurrentHealth() const = 0;
    virtual int GetMaxHealth() const = 0;
    virtual float GetNormalizedValue() const = 0;
    virtual bool IsAlive() const = 0;
};

}  // namespace selvane::keldwyn::core
