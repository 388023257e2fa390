#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/Levels.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace content {

// The battlefield's looks, all generated from the level's data and a seed of their own (the game's
// shared random draws are never touched): grass tinted by noise, dirt paths along the lanes with
// soft edges, each side's base on ground of its own, sandy shores around the pools, and trees,
// rocks and stones kept clear of the lanes, the structures, the construction points and the water.

inline constexpr std::uint32_t kSceneryBaseSeed = 0x5eed7e11u;

enum class Season { Spring, Summer, Autumn };
// The season named by a level's season material ("Materials/Season/Autumn"...); Spring when unknown.
Season SeasonOf(const LevelData& level);

struct SceneryItem {
    // Reeds stand in the shallows at the rim of a pool; the rest keep to dry ground.
    enum class Kind { Tree, Pine, Rock, Stone, Reeds, Flowers };
    Kind kind = Kind::Stone;
    glm::vec2 position{0};  // on x and z
    float size = 1;
    float turn = 0;  // radians about y
    std::uint32_t variant = 0;
};

// The ground the looks cover: the walkable field and the margin the camera may see beyond it.
glm::vec2 TerrainExtent(const LevelData& level);

// Where the scenery stands: the same for the same level and seed.
std::vector<SceneryItem> PlaceScenery(const LevelData& level, std::uint32_t seed = kSceneryBaseSeed);
// A level's lanes seen from above: its nodes and the segments between linked nodes, found once for
// the many distance queries of the ground's colours and the scenery's places.
class LaneShape {
public:
    explicit LaneShape(const LevelData& level);
    // The distance from a point to the nearest lane; a large number without lanes.
    float Distance(glm::vec2 point) const;

private:
    std::vector<glm::vec2> nodes;
    std::vector<std::pair<glm::vec2, glm::vec2>> segments;
};
// The same for one query.
float LaneDistance(const LevelData& level, glm::vec2 point);

// The colour of the ground at a point, before the season material tints it: `grass` is that
// material's colour, so grass comes out near it and dirt, stone and sand in their own colours.
glm::vec4 GroundColor(const LevelData& level, glm::vec2 point, glm::vec4 grass,
                      const std::vector<SceneryItem>& scenery);
glm::vec4 GroundColor(const LevelData& level, glm::vec2 point, glm::vec4 grass,
                      const std::vector<SceneryItem>& scenery, const LaneShape& lanes);

// The ground as one mesh of vertex colours over TerrainExtent (drawn under the season material).
eng::Mesh TerrainMesh(const LevelData& level, glm::vec4 grass, const std::vector<SceneryItem>& scenery);
// Every piece of scenery merged into one mesh of vertex colours, in level space.
eng::Mesh SceneryMesh(const std::vector<SceneryItem>& scenery, Season season);

// Under the level's ground object: "Grass" (the terrain, a season tile), a "Water" tile per pool,
// and "Scenery".
void AddTerrainVisual(eng::Object& ground, const LevelData& level, std::uint32_t seed = kSceneryBaseSeed);
// Under the level's root: "LaneTiles", the paving at each lane node.
void AddLaneTiles(eng::Object& levelRoot, std::span<const LaneNodeData> nodes);

}  // namespace content
