#pragma once

#include "engine/core/Registry.h"
#include "game/Scripts/Game/Entities/Team.h"

namespace selvane::keldwyn::core {

class IEntity {
public:
    virtual ~IEntity() = default;
    // The engine object's instance id.
    virtual eng::InstanceId GetInstanceId() const = 0;
    virtual Team GetTeam() const = 0;
};

}  // namespace selvane::keldwyn::core
