/*
 * Follows one press from frame to frame, projects its previous and current screen points onto the
 * ground and publishes the difference. The lengths of these deltas add up in draggingValue, which
 * LateUpdate turns into the static IsDragging. The two similar flags differ: isDragging means a
 * press is being followed, IsDragging that its path has passed the threshold.
 */
#include "game/Scripts/Game/Camera/DragDetectorLegacy.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace selvane::keldwyn::core {

namespace {

bool PointerOverInterface(eng::World& world) {
    const auto* events = world.Find<eng::ui::EventSystem>();
    return events && events->IsPointerOverUI();
}

}  // namespace

glm::vec3 DragDetectorLegacy::GroundPoint(const eng::World& world, glm::vec2 screen) {
    const eng::Camera* camera = eng::Camera::Main(world);
    if (!camera) return glm::vec3(0);
    const eng::Ray ray = camera->ScreenPointToRay(screen);
    // A nearly level ray would make the division below blow up.
    if (std::abs(ray.direction.y) < 1e-6f) return glm::vec3(0);
    // Solves origin.y + distance * direction.y = 0: a camera at height 10 with direction.y of -0.5
    // gives 20.
    const float distance = -ray.origin.y / ray.direction.y;
    if (distance < 0) return glm::vec3(0);
    return ray.GetPoint(distance);
}

void DragDetectorLegacy::Update() {
    eng::World& world = GetWorld();
    // The interface blocks input only until the threshold is passed; after that the drag goes on
    // across it, and its release is still seen.
    if (PointerOverInterface(world) && !IsDragging) return;
    const eng::Input& input = eng::Input::Of(world);
    if (input.HasMouse()) {
        if (input.GetMouseButtonDown(eng::MouseButton::Left)) {
            StartDrag(input.MousePosition());
        } else if (input.GetMouseButton(eng::MouseButton::Left) && isDragging) {
            Follow(input.MousePosition());
        } else if (input.GetMouseButtonUp(eng::MouseButton::Left) && isDragging) {
            EndDrag();
        }
    }
    if (!input.Touches().empty()) {
        // Only the first touch in the list is followed.
        const eng::Touch& primary = input.Touches().front();
        if (primary.phase == eng::TouchPhase::Began) {
            StartDrag(primary.position);
        } else if ((primary.phase == eng::TouchPhase::Moved ||
                    primary.phase == eng::TouchPhase::Stationary) &&
                   isDragging) {
            Follow(primary.position);
        } else if (primary.phase == eng::TouchPhase::Ended || primary.phase == eng::TouchPhase::Canceled) {
            EndDrag();
        }
    }
}

void DragDetectorLegacy::LateUpdate() {
    IsDragging = draggingValue > DragThreshold + ThresholdTolerance;
}

void DragDetectorLegacy::StartDrag(glm::vec2 position) {
    lastInputPos = position;
    draggingValue = 0;
    isDragging = true;
}

void DragDetectorLegacy::Follow(glm::vec2 position) {
    const eng::World& world = GetWorld();
    // Both screen points go through this frame's camera, so a camera that moved since the last
    // frame adds nothing to the delta.
    const glm::vec3 a = GroundPoint(world, lastInputPos);
    const glm::vec3 b = GroundPoint(world, position);
    glm::vec3 d = b - a;
    // The dropped axis is cleared before the length is taken, so movement along it does not count
    // towards the threshold either.
    if (dragAxis == DragAxis::Vertical) d.x = 0;
    if (dragAxis == DragAxis::Horizontal) d.z = 0;
    lastInputPos = position;
    // This is path length, not distance from the start: 2 units right and 2 back make 4, which is
    // a drag.
    draggingValue += glm::length(d);
    OnDragDeltaEvent.Invoke(d);
}

void DragDetectorLegacy::EndDrag() {
    isDragging = false;
    // A reset still pending from an earlier release would otherwise cut this one's delay short.
    if (resetRoutine != 0) StopRoutine(resetRoutine);
    resetRoutine = StartRoutine(ResetAfterDelay());
}

eng::Routine DragDetectorLegacy::ResetAfterDelay() {
    // Until the delay is over draggingValue stays as it was, so handlers that check IsDragging do
    // not take the end of a drag for a tap.
    co_await eng::Seconds(ResetDelay);
    draggingValue = 0;
    resetRoutine = 0;
}

void DragDetectorLegacy::OnDestroy() {
    // The flag is static: a battle that ends mid-drag must not block the next scene's taps.
    IsDragging = false;
}

}  // namespace selvane::keldwyn::core
