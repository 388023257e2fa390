#include "game/Scripts/Game/ClickHandler.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Game/Camera/DragDetectorLegacy.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

std::optional<glm::vec2> ClickHandler::DetectClick(const eng::World& world) {
    const eng::Input* input = world.Find<eng::Input>();
    if (!input) return std::nullopt;
    if (input->HasMouse() && input->GetMouseButtonUp(eng::MouseButton::Left)) return input->MousePosition();
    if (!input->Touches().empty()) {
        const eng::Touch& primary = input->Touches().front();
        if (primary.phase == eng::TouchPhase::Ended) return primary.position;
    }
    return std::nullopt;
}

void ClickHandler::OnEnable() {
    hasInteraction = !emptyInputRequiredForActivation;
}

void ClickHandler::Update() {
    eng::World& world = GetWorld();
    const GameManager* match = GameManager::Instance();
    if (!match || !match->IsRunning() || DragDetectorLegacy::IsDragging) return;
    if (const auto* events = world.Find<eng::ui::EventSystem>(); events && events->IsPointerOverUI()) return;

    const std::optional<glm::vec2> release = DetectClick(world);
    if (!release) {
        if (emptyInputRequiredForActivation && !hasInteraction) hasInteraction = true;
        return;
    }
    if (!hasInteraction) return;
    const eng::Camera* camera = eng::Camera::Main(world);
    auto* physics = world.Find<eng::Physics>();
    if (!camera || !physics) return;
    const eng::Ray ray = camera->ScreenPointToRay(*release);
    std::optional<eng::RaycastHit> hit =
        physics->Raycast(ray.origin, ray.direction, eng::Physics::kUnlimited, layerMask);
    if (!hit) return;
    Hit = hit;
    if (hit->object == &Owner()) OnClickAction.Invoke();
}

}  // namespace selvane::keldwyn::core
