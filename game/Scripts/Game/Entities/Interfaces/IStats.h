/*
 * Read-only combat numbers of an entity, which the damage, health and battle modules fetch through
 * this interface without knowing the class behind it.
 */
#pragma once

namespace selvane::keldwyn::core {

class IStats {
public:
    virtual ~IStats() = default;
    virtual float GetDamage() const = 0;
    virtual float GetHealth() const = 0;
    virtual int GetArmor() const = 0;
    virtual float GetAttackSpeed() const = 0;
    virtual float GetCritChance() const = 0;
    virtual float GetCritDamage() const = 0;
    virtual float GetMinRange() const = 0;
    virtual float GetMaxRange() const = 0;
    virtual float GetDetectionRange() const = 0;
};

}  // namespace selvane::keldwyn::core
