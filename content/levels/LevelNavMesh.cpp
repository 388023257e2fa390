#include "content/levels/LevelNavMesh.h"

#include "engine/nav/Navigation.h"

namespace content {

void LevelNavMesh::Start() {
    eng::Navigation* navigation = GetWorld().Find<eng::Navigation>();
    if (!navigation) navigation = &eng::InstallNavigation(GetWorld());
    if (!navigation->Build(GetWorld())) eng::Log::Error("Level " + Owner().Name() + ": no walkable ground");
}

}  // namespace content
