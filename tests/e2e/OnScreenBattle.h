#pragma once

#include <memory>

#include "engine/platform/Preferences.h"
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
    }
};

}  // namespace e2e
