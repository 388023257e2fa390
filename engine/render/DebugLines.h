#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace eng {

// Lines of the development view: code draws them afresh each frame, and the window shows them only
// while the view is on (off unless a development build turns it on). They never take part in play,
// and while the view is off drawing one costs nothing.
class DebugLines {
public:
    struct Line {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::vec4 color{1};
    };

    // The world's lines, installed on first use with the system that forgets them each frame.
    static DebugLines& Of(World& world);

    bool IsVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }

    // One line for this frame; nothing while the view is off.
    void DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
        if (visible) lines.push_back({from, to, color});
    }
    const std::vector<Line>& Lines() const { return lines; }
    void Clear() { lines.clear(); }

private:
    bool visible = false;
    std::vector<Line> lines;
};

}  // namespace eng
