#pragma once

#include "engine/core/Engine.h"

namespace content {

// Builds the world's navigation mesh from the level's walkable shapes before anyone walks.
class LevelNavMesh : public eng::Component {
public:
    void Start() override;
};

}  // namespace content
