/*
 * Gathers what the battle camera needs to open on a level, and publishes the level's season
 * materials. Awake copies the two materials into statics shared by the whole program, so the
 * latest level to wake replaces the earlier values. Start sets the camera's size and confiner,
 * then frames the result of Field; the optional focus point is used only when Field finds no Human
 * spawner.
 */
#include "game/Scripts/Game/GameManager/LevelManager.h"

#include <algorithm>
#include <limits>

#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"
#include "game/Scripts/Game/PlayerStructures/PlayerStructure.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"

namespace selvane::keldwyn::core {

void LevelManager::Awake() {
    EnvironmentMaterial = seasonMaterial;
    WaterMaterial = waterMaterial;
}

std::optional<BattleField> LevelManager::Field() const {
    const eng::Object* home = nullptr;
    const eng::Object* enemy = nullptr;
    for (const Spawner* spawner : Owner().GetAllInChildren<Spawner>(true)) {
        // The first spawner found for each team stands for its base; further ones are not used as
        // sight points here.
        if (spawner->team == Team::Human && !home) home = &spawner->Owner();
        if (spawner->team == Team::Orc && !enemy) enemy = &spawner->Owner();
    }
    if (!home) return std::nullopt;
    BattleField field;
    field.home = home->Position();
    float farZ = field.home.z;
    const auto include = [&](glm::vec3 p) {
        field.sights.push_back(p);
        // Keeps the z farthest from home in either direction: with home at 0 and points at 4 and
        // then -7, farZ goes 0, 4, -7.
        if (std::abs(p.z - field.home.z) > std::abs(farZ - field.home.z)) farZ = p.z;
    };
    for (const AutoPathNode* node : Owner().GetAllInChildren<AutoPathNode>(true))
        include(node->Owner().Position());
    for (const PlayerStructure* structure : Owner().GetAllInChildren<PlayerStructure>(true))
        include(structure->Owner().Position());
    for (const ConstructionPoint* point : Owner().GetAllInChildren<ConstructionPoint>(true))
        include(point->Owner().Position());
    // Ahead is toward the other side's base where there is one, else the field's far end.
    field.farZ =
        enemy ? enemy->Position().z + (enemy->Position().z > field.home.z ? 1.0f : -1.0f) * field.homeRadius
              : farZ;
    return field;
}

void LevelManager::Start() {
    CameraController* camera = CameraController::Instance();
    if (!camera) return;
    camera->SetCameraDisiredSize(defaultZoom * 30);
    camera->SetConfiner(confiner.Get());
    if (const auto field = Field()) {
        camera->FrameField(*field, defaultZoom);
        return;
    }
    if (const eng::Object* focus = cameraStartingFocusPoint.Get())
        camera->GoTo(focus->Position(), 1, 0.1f, nullptr);
}

}  // namespace selvane::keldwyn::core
