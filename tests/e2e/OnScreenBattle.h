#pragma once

#include <memory>

#include "engine/platform/Preferences.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Session/GameAssets.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "tests/e2e/OnScreen.h"

namespace e2e {

// A battle (of stage 1 unless told) on screen, driven by scripted input.
class OnScreenBattle : public OnScreen {
protected:
    // Skips the test when no offscreen OpenGL 3.3 context can be had. The player's preferences are
    // kept in memory unless a store is given.
    void Open(const char* title, int width, int height,
              std::unique_ptr<eng::Preferences> preferences = nullptr, int stage = 1) {
        OpenWindow(title, width, height, std::move(preferences));
        if (!window) return;
        ASSERT_TRUE(content::StartBattle(world, stage));
        // Before the battle's first frame, where the level's lessons claim their flags.
        if (pastTheLessons) {
            auto* saves = selvane::keldwyn::core::SaveController::Instance();
            ASSERT_NE(saves, nullptr);
            selvane::keldwyn::core::PlayerData::Tuto::Fields(
                saves->Tutorial(), [](const auto&, bool& learnt) { learnt = true; });
        }
    }

    // A player who has had every lesson, so that none pauses the staged scenes; off for a newcomer.
    // The first battle (stage 0) gives its lessons again in any case.
    bool pastTheLessons = true;

    // A soldier of a catalogue template standing at `at` without a lane, configured in the
    // creating frame as a spawner would.
    selvane::keldwyn::core::SoldierController& Stage(int unitId, selvane::keldwyn::core::Team team,
                                                     glm::vec3 at) {
        namespace core = selvane::keldwyn::core;
        const core::SoldierAsset* asset =
            core::GameAssets::Instance()->GetSoldierById(unitId, team == core::Team::Orc);
        eng::Object& object = world.Instantiate(*asset->pf, nullptr, at, glm::quat(1, 0, 0, 0));
        auto* soldier = object.Get<core::SoldierController>();
        soldier->Init(team, nullptr);
        return *soldier;
    }

    // Centres the battle camera on `at`, as close as the view 30 units across times `zoom` (the
    // opening view is wider), and lets the lens settle.
    void LookCloseAt(glm::vec3 at, float zoom = 1) {
        auto* camera = selvane::keldwyn::core::CameraController::Instance();
        const float close =
            camera->DesiredOrthoSize() > 0 ? camera->BaseOrthoSize() / camera->DesiredOrthoSize() : 1;
        camera->GoTo(at, zoom * close, 0, nullptr);
        Frames(4);
    }
};

}  // namespace e2e
