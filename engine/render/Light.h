#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderLists.h"

namespace eng {

// A directional light shining along its object's forward axis. Without one the window lights
// the scene from above and to the side.
class Light : public Component {
public:
    void OnEnable() override { RenderLists::Join(*this); }
    void OnDisable() override { RenderLists::Leave(*this); }

    glm::vec3 color{1, 0.96f, 0.9f};
    float intensity = 1;
    glm::vec3 ambient{0.38f, 0.40f, 0.45f};
};

}  // namespace eng
