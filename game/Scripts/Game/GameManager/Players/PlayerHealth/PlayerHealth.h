#pragma once

#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"

namespace selvane::keldwyn::core {

// Declared for the level data; nothing implements it.
class PlayerHealth {
public:
    virtual ~PlayerHealth() = default;
    virtual HitEvent& OnHit() = 0;
    virtual bool IsAlive() const = 0;
    virtual float GetNormalizedHealth() const = 0;
};

}  // namespace selvane::keldwyn::core
