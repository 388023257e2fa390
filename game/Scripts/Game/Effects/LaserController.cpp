/*
 * Stretches the line between two points and puts the impact effect at the far one; either
 * reference may be unset without stopping the other.
 */
#include "game/Scripts/Game/Effects/LaserController.h"

namespace selvane::keldwyn::core {

void LaserController::UpdatePosition(const glm::vec3& startPosition, const glm::vec3& endPosition) {
    if (auto* line = lineRenderer.Get()) {
        // Index 1 must exist before it is written.
        if (line->PositionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, startPosition);
        line->SetPosition(1, endPosition);
    }
    if (auto* effect = hitPS.Get()) effect->SetPosition(endPosition);
}

}  // namespace selvane::keldwyn::core
