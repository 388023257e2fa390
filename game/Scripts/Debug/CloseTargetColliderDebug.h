#pragma once

#if KELDWYN_DEVELOPMENT

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/render/Renderer.h"

namespace selvane::keldwyn::core {

// A probe of the colliders around it: for each one within 5 units, a level ray towards it marks
// where it is hit with a yellow line 20 units up. The lines and a 5-unit wire sphere are drawn only
// when the development view is on.
class CloseTargetColliderDebug : public eng::Component {
public:
    static constexpr float Radius = 5;
    static constexpr float LineHeight = 20;
    static constexpr glm::vec4 LineColor{1, 0.92f, 0.016f, 1};

    struct Line {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };

    eng::LayerMask layer = eng::LayerMask::All();
    bool showInView = false;

    // This frame's lines.
    const std::vector<Line>& Lines() const { return lines; }

    void Update() override;

private:
    void Draw();
    eng::LineRenderer& NewLine(float width);

    std::vector<Line> lines;
    std::vector<eng::Ref<eng::LineRenderer>> drawnLines;
    std::vector<eng::Ref<eng::LineRenderer>> sphere;
};

}  // namespace selvane::keldwyn::core

#endif
