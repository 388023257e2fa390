#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Dresses a tile of the level with the material the level publishes for its kind: the season's
// ground or its water.
class TileMaterialSeasonManager : public eng::Component {
public:
    enum class EType : int { Environement = 0, Water = 1 };

    EType type = EType::Environement;

    void Start() override;
};

}  // namespace selvane::keldwyn::core
