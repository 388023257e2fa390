#pragma once

#include <string_view>

#include "engine/render/Material.h"

namespace content {

// The season materials the levels name: "Materials/Season/<Season>" for the ground and
// "Materials/Water/<Season>" for the water, of Spring, Summer and Autumn. Each is made once and
// shared; the material's name is its id.
eng::MaterialRef LevelMaterial(std::string_view id);

}  // namespace content
