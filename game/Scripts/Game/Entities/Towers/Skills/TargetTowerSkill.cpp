/*
 * Waits for a tap while the skill is activated and charged, and turns it into a world point by a
 * ray from the main camera. A point within the tower's range goes to ActiveSkill, which ends the
 * waiting before it spends the charge and strikes; one outside gets at most a temporary marker.
 */
#include "game/Scripts/Game/Entities/Towers/Skills/TargetTowerSkill.h"

#include <optional>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Game/Camera/DragDetectorLegacy.h"
#include "game/Scripts/Game/Entities/Interfaces/IStats.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

void TargetTowerSkill::Update() {
    // Runs before any early return, so the charge keeps counting while nothing is being aimed.
    TowerSkill::Update();
    if (!IsActivated() || !HasSkillUnlocked()) return;
    eng::World& world = GetWorld();
    const GameManager* match = GameManager::Instance();
    // Without this check and the next, a drag or a press on the interface could be taken for an
    // aim.
    if (!match || !match->IsRunning() || DragDetectorLegacy::IsDragging) return;
    if (const auto* events = world.Find<eng::ui::EventSystem>(); events && events->IsPointerOverUI()) return;
    std::optional<glm::vec2> tap;
    if (!Utils::DetectClick(world, [&tap](glm::vec2 at) { tap = at; })) return;
    const eng::Camera* camera = eng::Camera::Main(world);
    auto* physics = world.Find<eng::Physics>();
    if (!camera || !physics) return;
    // The ray follows the camera's forward axis from the tapped point, which fits an orthographic
    // view.
    const glm::vec3 from = camera->ScreenToWorldPoint({tap->x, tap->y, 0});
    const auto hit =
        physics->Raycast(from, camera->Owner().Forward(), eng::Physics::kUnlimited, clickLayerMask);
    if (!hit) return;
    const glm::vec3 point = hit->point;
    // Measured in 3D, so height uses up reach: 3 units up and 4 across count as 5.
    const float distance = glm::distance(point, Owner().Position());
    const IStats* stats = Get<IStats>();
    // A tap on the edge of the reach is within it, whatever the rounding of the pick.
    if (stats && stats->GetMinRange() - RangeTolerance <= distance &&
        distance <= stats->GetMaxRange() + RangeTolerance) {
        ActiveSkill(point);
        return;
    }
    if (pfNope)
        world.Destroy(world.Instantiate(*pfNope, nullptr, point, glm::quat(1, 0, 0, 0)), NopeDuration);
}

void TargetTowerSkill::ActiveSkill(glm::vec3 position) {
    // The waiting ends first: the tower unfocuses and the cancel popup closes.
    Cancel();
    if (!CanPlayTargetSkill()) return;
    eng::World& world = GetWorld();
    if (pfWarning) world.Instantiate(*pfWarning, nullptr, position, glm::quat(1, 0, 0, 0));
    SpendCharge();
    PlayTargetSkill(position);
}

}  // namespace selvane::keldwyn::core
