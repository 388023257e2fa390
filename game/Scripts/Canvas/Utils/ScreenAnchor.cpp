/*
 * Works in the parent's own units: the screen point becomes a pivot there, each axis is clamped,
 * and the result is rewritten relative to the anchor.
 */
#include "game/Scripts/Canvas/Utils/ScreenAnchor.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace selvane::keldwyn::ui {

bool PlaceOverWorldPosition(eng::ui::RectTransform& rect, glm::vec3 position) {
    const eng::Camera* camera = eng::Camera::Main(rect.GetWorld());
    const eng::ui::RectTransform* parent = rect.ParentRect();
    if (!camera || !parent) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(position);
    if (screen.z < 0) return false;
    const auto local = parent->ScreenToLocal({screen.x, screen.y});
    if (!local) return false;
    const eng::ui::Rect area = parent->GetRect();
    const eng::ui::Rect own = rect.GetRect();
    glm::vec2 pivot = *local;
    for (int axis = 0; axis < 2; ++axis) {
        // The rectangle is relative to the pivot: a parent from 0 to 100 and an element from -10
        // to 10 allow pivots 10 to 90. An element larger than its parent gives low above high,
        // which std::clamp does not accept, so that axis stays unclamped.
        const float low = area.Min()[axis] - own.Min()[axis];
        const float high = area.Max()[axis] - own.Max()[axis];
        if (low <= high) pivot[axis] = std::clamp(pivot[axis], low, high);
    }
    const glm::vec2 anchor = area.Min() + rect.anchorMin * area.Size();
    rect.anchoredPosition = pivot - anchor;
    return true;
}

}  // namespace selvane::keldwyn::ui
