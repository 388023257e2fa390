#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace content {

// What grounds a figure on the battlefield and shows it being hit, looks only: a blob shadow under
// it, dust at its feet while it walks, and a short white flash of its body on every hit it takes.
// Nothing here is read by the simulation or draws from the game's random numbers.
void AddFigureLooks(eng::Object& figure, float radius);

// A scorch mark for explosion decals: round, darkest in the middle, its rim ragged; white, so the
// decal's material gives its colour (a see-through one, for the soft edge to show).
eng::TextureRef ScorchTexture();

// A fading ribbon behind a flying projectile, from `colour` at its head to clear at its tail.
void AddProjectileTrail(eng::Object& projectile, glm::vec4 colour, float width, float seconds);

}  // namespace content
