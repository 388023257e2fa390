#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "content/Data/JsonFields.h"
#include "engine/core/World.h"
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

// The layer of lane node colliders: discovery probes it, and taps on direction markers hit it.
int PathLayer();
eng::LayerMask PathMask();

// Pairs of indices of `nodes` that discovery could link (grid neighbours): the drawn lanes.
std::vector<std::pair<std::size_t, std::size_t>> LaneLinks(std::span<const LaneNodeData> nodes);

// Reads `pathNodes` of a level file (absent means a level without lanes). Positions must sit on the
// 10-unit grid, names must be unique, and unselectable nodes must not form a loop.
std::optional<std::vector<LaneNodeData>> ReadLaneNodes(JsonFields& f, const eng::Json& level);

// Creates the nodes (with their tap colliders and markers) and the drawn lanes under the level's root.
void BuildLaneNodes(eng::Object& levelRoot, const std::vector<LaneNodeData>& nodes);

}  // namespace content
