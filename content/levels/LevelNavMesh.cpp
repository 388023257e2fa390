/*
 * Has the world's navigation service build its mesh when the level starts, and logs an error if
 * there is none or it fails.
 */
#include "content/levels/LevelNavMesh.h"

#include "engine/nav/Navigation.h"

namespace content {

void LevelNavMesh::Start() {
    eng::Navigation* navigation = GetWorld().Find<eng::Navigation>();
    if (!navigation) {
        eng::Log::Error("Level " + Owner().Name() + ": no navigation service; nobody walks");
    } else if (!navigation->Build(GetWorld())) {
        eng::Log::Error("Level " + Owner().Name() + ": no walkable ground");
    }
}

}  // namespace content
