#pragma once

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace selvane::keldwyn::ui {

// Moves an element anchored at a point of its parent so that its pivot stands where the main camera
// shows a world position, shifted only as far as it takes to keep the element whole inside its
// parent. False, and nothing moved, without a camera or for a point behind it.
bool PlaceOverWorldPosition(eng::ui::RectTransform& rect, glm::vec3 position);

}  // namespace selvane::keldwyn::ui
