/*
 * Picks from the list without removing the mesh, and returns early on an empty list, which the
 * draw cannot take.
 */
#include "game/Scripts/Utils/RandomMeshManager.h"

#include "engine/render/Renderer.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

void RandomMeshManager::Start() {
    auto* renderer = Get<eng::MeshRenderer>();
    if (!renderer || meshList.empty()) return;
    renderer->SetMesh(Utils::GetRandomElementFromList(meshList, false));
}

}  // namespace selvane::keldwyn::core
