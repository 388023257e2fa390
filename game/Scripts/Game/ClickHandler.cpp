/*
 * Checks the match state, the drag flag and the interface before it looks for a release, then
 * casts a ray from the main camera through the release point. A frame stopped by those first
 * checks neither clicks nor arms the handler.
 */
#include "game/Scripts/Game/ClickHandler.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Game/Camera/DragDetectorLegacy.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

void ClickHandler::OnEnable() {
    // Runs on each activation, so a handler that is shown again has to be armed again.
    hasInteraction = !emptyInputRequiredForActivation;
}

void ClickHandler::Update() {
    eng::World& world = GetWorld();
    const GameManager* match = GameManager::Instance();
    if (!match || !match->IsRunning() || DragDetectorLegacy::IsDragging) return;
    if (const auto* events = world.Find<eng::ui::EventSystem>(); events && events->IsPointerOverUI()) return;

    std::optional<glm::vec2> release;
    if (!Utils::DetectClick(world, [&release](glm::vec2 at) { release = at; })) {
        if (emptyInputRequiredForActivation && !hasInteraction) hasInteraction = true;
        return;
    }
    // A release that comes before arming is swallowed and does not arm the handler; that takes a
    // later frame without one.
    if (!hasInteraction) return;
    const eng::Camera* camera = eng::Camera::Main(world);
    auto* physics = world.Find<eng::Physics>();
    if (!camera || !physics) return;
    const eng::Ray ray = camera->ScreenPointToRay(*release);
    std::optional<eng::RaycastHit> hit =
        physics->Raycast(ray.origin, ray.direction, eng::Physics::kUnlimited, layerMask);
    if (!hit) return;
    // Stored even when the ray met another object; a miss keeps the previous hit.
    Hit = hit;
    if (hit->object == &Owner()) OnClickAction.Invoke();
}

}  // namespace selvane::keldwyn::core
