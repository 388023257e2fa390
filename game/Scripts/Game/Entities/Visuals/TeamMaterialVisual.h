#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Entities/Team.h"

namespace selvane::keldwyn::core {

// Colours a set of meshes by the side of the entity named by `parent`.
class TeamMaterialVisual : public eng::Component {
public:
    eng::Ref<eng::Object> parent;
    std::vector<eng::Ref<eng::MeshRenderer>> meshRenderer;
    eng::MaterialRef blueMaterial;
    eng::MaterialRef redMaterial;

    // Reads the side once: it must be set by the entity's first frame.
    void Start() override;
    // Blue for Human, red for every other side (None included).
    virtual void ApplyTeamMaterial(Team team);

protected:
    eng::Object* Parent() const { return parent.Get(); }
};

}  // namespace selvane::keldwyn::core
