#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace content {

// The adventure map's world, built from primitives: a valley of grass between hills of terrain
// tiles that rise when the map is shown, a dirt road winding from the human keep to the Orc keep,
// a stone pad for each stage, trees and rocks.
struct AdventureMapLayout {
    // Where the stages stand along the road, in stage order.
    std::vector<glm::vec3> stages;
    glm::vec3 homeKeep{0};
    glm::vec3 orcKeep{0};
    // The ground the camera may look at: centre and size on the ground plane.
    glm::vec2 centre{0};
    glm::vec2 size{0};
};

AdventureMapLayout MapLayout(int stageCount);

// The map's drawn parts under `root`, in its frame.
void AddAdventureMapVisual(eng::Object& root, const AdventureMapLayout& layout);

}  // namespace content
