#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

// Interface elements are placed by their rectangles, not by their objects' transforms: these give
// their places in canvas units, the interface's world.
namespace selvane::keldwyn::ui {

// The element's pivot, in canvas units.
inline glm::vec2 PivotInCanvas(const eng::ui::RectTransform& rect) {
    return glm::vec2(rect.LocalToCanvas() * glm::vec3(0.0f, 0.0f, 1.0f));
}

// A canvas point in the element's own units (relative to its pivot).
inline glm::vec2 CanvasToLocal(const eng::ui::RectTransform& rect, glm::vec2 point) {
    return glm::vec2(glm::inverse(rect.LocalToCanvas()) * glm::vec3(point, 1.0f));
}

// A move in canvas units as the change of the element's anchored position that makes it.
inline glm::vec2 CanvasDeltaToAnchored(const eng::ui::RectTransform& rect, glm::vec2 delta) {
    const eng::ui::RectTransform* parent = rect.ParentRect();
    if (!parent) return delta;
    return glm::vec2(glm::inverse(parent->LocalToCanvas()) * glm::vec3(delta, 0.0f));
}

// Lower-left, upper-left, upper-right, lower-right, in canvas units.
inline std::array<glm::vec2, 4> CornersInCanvas(const eng::ui::RectTransform& rect) {
    const eng::ui::Rect r = rect.GetRect();
    const glm::mat3 m = rect.LocalToCanvas();
    const auto at = [&m](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

}  // namespace selvane::keldwyn::ui
