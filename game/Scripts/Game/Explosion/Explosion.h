#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Modules/Damage/DamageData.h"

// One sphere of damage at its first frame; removed after 10 s, may leave a decal.
class Explosion : public eng::Component {
public:
    static constexpr double LifeDuration = 10.0;

    eng::LayerMask entityLayer;
    float damageRadius = 1;
    eng::TemplateRef pfDecal;  // optional
    bool hasTeamDamage = false;
    selvane::keldwyn::core::DamageData damageData;  // all zero until the creator writes it

    // Must come in the creating frame, before the explosion's first frame.
    void SetDamageData(const selvane::keldwyn::core::DamageData& data) { damageData = data; }

    void Start() override;
};
