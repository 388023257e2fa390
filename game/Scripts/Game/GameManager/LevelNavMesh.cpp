/*
 * Has the navigation service build its mesh from the whole world when the level starts; either
 * failure is logged and the battle goes on.
 */
#include "game/Scripts/Game/GameManager/LevelNavMesh.h"

#include "engine/nav/Navigation.h"

namespace selvane::keldwyn::core {

void LevelNavMesh::Start() {
    eng::Navigation* navigation = GetWorld().Find<eng::Navigation>();
    if (!navigation) {
        eng::Log::Error("Level " + Owner().Name() + ": no navigation service; nobody walks");
    } else if (!navigation->Build(GetWorld())) {
        eng::Log::Error("Level " + Owner().Name() + ": no walkable ground");
    }
}

}  // namespace selvane::keldwyn::core
