#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "content/data/Definitions.h"
#include "content/data/JsonFields.h"
#include "engine/physics/Layers.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"

namespace content {

// One lane node of a level file's "pathNodes" list.
struct LaneNodeData {
    std::string name;
    glm::vec3 position{0.0f};
    selvane::keldwyn::core::AutoPathNode::SceneData scene;
    bool clickable = false;  // carries a ClickHandler for its direction marker
    bool marker = false;     // a direction marker hangs over it
    bool tutoEmitter = false;
};

// A spawner or crystal of a level file.
struct StructureData {
    core::Team team = core::Team::None;
    glm::vec3 position{0.0f};
    std::shared_ptr<const core::EntitySO> stats;
};

// A construction point of a level file: its side, whether the tower built there can be targeted (a
// mount slot's cannot), the tower standing there from the start (by name, or none) and whether it
// starts a tutorial step.
struct BuildingPointData {
    core::Team team = core::Team::None;
    glm::vec3 position{0.0f};
    bool isDetectable = true;
    std::string defaultPfTower;
    bool isTutoConstructionEmitter = false;
};

// One level file of assets/levels: its LevelManager's values, walkable ground, lanes and structures.
struct LevelData {
    int id = 0;
    std::shared_ptr<const core::WaveSO> waveSO;
    float defaultZoom = 1;
    glm::vec3 confinerPosition{0.0f};
    glm::vec3 confinerScale{1.0f};
    std::optional<glm::vec3> cameraStartingFocusPoint;
    std::string seasonMaterial;
    std::string waterMaterial;
    glm::vec2 groundSize{0.0f};  // walkable ground centred on the level's origin
    std::vector<LaneNodeData> pathNodes;
    std::vector<StructureData> spawners;
    std::vector<StructureData> crystals;
    std::vector<BuildingPointData> buildingPoints;
};

struct LevelsResult {
    std::vector<LevelData> levels;
    std::vector<std::string> errors;
};

// Reads every .json file of `dir`; wave definitions are looked up by name in `definitions`.
LevelsResult LoadLevels(const std::filesystem::path& dir, const Definitions& definitions);

// Reads `pathNodes` of a level file (absent means a level without lanes). Positions must sit on the
// 10-unit grid, names must be unique, and unselectable nodes must not form a loop.
std::optional<std::vector<LaneNodeData>> ReadLaneNodes(JsonFields& f, const eng::Json& level);

// The layer of lane node colliders: discovery probes it, and taps on direction markers hit it.
int PathLayer();
eng::LayerMask PathMask();

// Pairs of indices of `nodes` that discovery could link (grid neighbours): the drawn lanes.
std::vector<std::pair<std::size_t, std::size_t>> LaneLinks(std::span<const LaneNodeData> nodes);

}  // namespace content
