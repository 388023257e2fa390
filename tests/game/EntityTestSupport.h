#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/UnitController.h"

namespace entity_test {

namespace core = selvane::keldwyn::core;

// A unit of a chosen side; real soldiers and towers answer their team the same way.
struct Fighter : core::UnitController {
    core::Team team = core::Team::None;
    core::Team GetTeam() const override { return team; }
};

inline std::shared_ptr<const ::UnitSO> MakeUnit(int health, int damage, float critChance = 0,
                                                float critDamage = 1.5f) {
    auto u = std::make_shared<::UnitSO>();
    u->id = 1;
    u->health = health;
    u->damage = damage;
    u->minAttackRange = 2;
    u->maxAttackRange = 8;
    u->detectionRange = 10;
    u->attackSpeed = 1;
    u->criticalChance = critChance;
    u->criticalDamage = critDamage;
    return u;
}

struct Spawned {
    eng::Object* object;
    Fighter* fighter;
    core::HealthModule* health;
};

// A fighter with its health module, created the way a template creates them (definition first).
inline Spawned Spawn(eng::World& world, core::Team team, std::shared_ptr<const ::UnitSO> unit,
                     const char* name = "Unit") {
    eng::World::Batch batch(world);
    eng::Object& o = world.Create(name);
    auto& f = o.Add<Fighter>();
    f.team = team;
    f.entitySO = std::move(unit);
    auto& h = o.Add<core::HealthModule>();
    return {&o, &f, &h};
}

}  // namespace entity_test
