/*
 * Gives the listed renderers the shared material of the parent entity's side, once at Start;
 * without a parent or an entity on it, they keep the material they had.
 */
#include "game/Scripts/Game/Entities/Visuals/TeamMaterialVisual.h"

#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"

namespace selvane::keldwyn::core {

void TeamMaterialVisual::Start() {
    if (const eng::Object* p = Parent()) {
        if (const auto* entity = p->Get<IEntity>()) ApplyTeamMaterial(entity->GetTeam());
    }
}

void TeamMaterialVisual::ApplyTeamMaterial(Team team) {
    const eng::MaterialRef& material = team == Team::Human ? blueMaterial : redMaterial;
    for (const auto& renderer : meshRenderer) {
        if (auto* r = renderer.Get()) r->SetSharedMaterial(material);
    }
}

}  // namespace selvane::keldwyn::core
