#include "game/Scripts/Game/GameManager/TileMaterialSeasonManager.h"

#include "engine/render/Renderer.h"
#include "game/Scripts/Game/GameManager/LevelManager.h"

namespace selvane::keldwyn::core {

void TileMaterialSeasonManager::Start() {
    auto* renderer = Get<eng::MeshRenderer>();
    if (!renderer) return;
    eng::MaterialRef material;
    switch (type) {
        case EType::Environement:
            material = LevelManager::EnvironmentMaterial;
            break;
        case EType::Water:
            material = LevelManager::WaterMaterial;
            break;
    }
    // A level that publishes none leaves the tile as it was made.
    if (material) renderer->SetSharedMaterial(std::move(material));
}

}  // namespace selvane::keldwyn::core
