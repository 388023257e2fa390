#pragma once

#include <vector>

#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"

namespace selvane::keldwyn::core {

// Declared for the level data; the shared player health lives on the human side instead.
class PlayerSpawnHealth : public eng::Component {
public:
    std::vector<eng::Ref<HealthModule>> HealthModules;
};

}  // namespace selvane::keldwyn::core
