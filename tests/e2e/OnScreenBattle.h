#pragma once

#include <memory>

#include "engine/platform/Preferences.h"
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
};

}  // namespace e2e
