#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Builds the world's navigation mesh from the level's walkable shapes before anyone walks; the
// navigation service is the engine set-up's.
class LevelNavMesh : public eng::Component {
public:
    void Start() override;
};

}  // namespace selvane::keldwyn::core
