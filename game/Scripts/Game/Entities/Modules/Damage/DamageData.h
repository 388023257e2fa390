#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// One attack, passed by value.
struct DamageData {
    float Damage = 0;  // before the critical roll
    float CriticalDamage = 0;
    float CriticalChance = 0;  // percent
    bool HasTeamDamage = false;
    eng::Ref<eng::Object> Source;
};

struct DamageHitData {
    glm::vec3 HitPoint{0.0f};
    glm::vec3 HitNormal{0.0f};
};

class DamageUtils {
public:
    // A snapshot of the attacker's stats: later modifiers do not change it.
    static DamageData GetDamageDataFromGO(eng::Object* source);
};

}  // namespace selvane::keldwyn::core
