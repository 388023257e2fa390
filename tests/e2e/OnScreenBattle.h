#pragma once

#include "tests/e2e/OnScreen.h"

namespace e2e {

// A battle of stage 1 on screen, driven by scripted input.
class OnScreenBattle : public OnScreen {
protected:
    // Skips the test when no offscreen OpenGL 3.3 context can be had.
    void Open(const char* title, int width, int height) {
        OpenWindow(title, width, height);
        if (!window) return;
        ASSERT_TRUE(content::StartBattle(world, 1));
    }
};

}  // namespace e2e
