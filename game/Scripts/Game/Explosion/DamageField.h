#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Modules/Damage/DamageData.h"
#include "game/Scripts/Game/Entities/Team.h"

namespace selvane::keldwyn::core {

// A ticking area of damage that spares one team; it lives as long as its object.
class DamageField : public eng::Component {
public:
    eng::LayerMask entityLayer;
    float damageRatio = 0.5f;
    float damageDuration = 1;  // seconds between ticks
    float radius = 1;
    DamageData damageData;
    Team team = Team::None;

    // Stores the record with its damage scaled by `damageRatio`.
    void SetData(const DamageData& data, Team spared);
    float DamageTime() const { return damageTime; }

    void Update() override;

private:
    void Tick();
    float damageTime = 0;
};

}  // namespace selvane::keldwyn::core
