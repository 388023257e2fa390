#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/data/Definitions.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace content {

// The drawn parts of a tower state, built from primitives under its visual object. `teamParts` take
// the side's material (and the crack textures); the anchors are where the fighting parts go.
struct TowerLook {
    std::vector<eng::MeshRenderer*> teamParts;
    eng::Object* top = nullptr;     // the floor of the platform, where archers stand
    eng::Object* turret = nullptr;  // the part that turns towards the target (cannons)
    eng::Object* muzzle = nullptr;  // where shots, bolts and beams start
    float height = 0;               // of the whole tower
};

// A fighting tower of that model; each tier above 0 makes it taller and adds ornaments.
TowerLook AddTowerLook(eng::Object& visual, TowerModel model, int tier);
// Scaffolding around a stub that rises with the construction progress (0 to 1) given to the setter.
struct ConstructionLook {
    std::vector<eng::MeshRenderer*> teamParts;
    eng::Object* stub = nullptr;
};
ConstructionLook AddConstructionLook(eng::Object& visual, TowerModel model);
void SetConstructionProgress(eng::Object& stub, float progress);
// Broken stones and a scorched ground where the tower stood.
void AddRuinLook(eng::Object& visual);

// The crack textures of levels 0 to 3: none, then ever more and darker cracks.
const std::vector<eng::TextureRef>& CrackTextures();

}  // namespace content
