#pragma once

#include <span>
#include <string>

#include <glm/glm.hpp>

#include "content/levels/Levels.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/Scripts/Game/Entities/Team.h"

namespace content {

// How high a direction marker floats over its lane node.
inline constexpr float MarkerHeight = 3.0f;

// The battlefield's drawn parts, built from primitives. Each adds renderers under `object`, in its
// local frame; the structures' looks also show the hits they take (sparks, a jolt, cracks), and
// nothing here takes part in the battle.

// A material that glows in `emission` over its `color`.
eng::MaterialRef Glowing(std::string name, glm::vec4 color, glm::vec4 emission);
// A shared primitive under `parent`, placed and scaled in its frame and drawn with `material`.
eng::Object& AddPart(eng::Object& parent, const char* name, eng::PrimitiveType type, glm::vec3 position,
                     glm::vec3 scale, const eng::MaterialRef& material);
// The walkable ground (size x by z, centred) in grass, on a wider, darker meadow, with its pools of
// water. The grass and the water are tiles the level dresses in its season's materials.
void AddGroundVisual(eng::Object& object, glm::vec2 size, std::span<const WaterTile> water = {});
// A keep in the side's colour: plinth, walls, crenellated corner turrets, battlements, gates,
// banners and a roofed tower. Its tower visual
// on the keep cracks its walls as the spawner's health falls.
void AddSpawnerVisual(eng::Object& spawner, selvane::keldwyn::core::Team team);
// A glowing gem in the side's colour over a stone pedestal ringed with shards; its crystal visual
// is on the gem.
void AddCrystalVisual(eng::Object& crystal, selvane::keldwyn::core::Team team);
// A flat stone pad with an inlay in the side's colour.
void AddBuildingPointVisual(eng::Object& point, selvane::keldwyn::core::Team team);
// A flat arrow pointing along `direction` (a unit vector on the ground plane), off the marker's centre.
void AddMarkerArrow(eng::Object& object, glm::vec3 direction);

}  // namespace content
