#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Draw2D.h"

namespace eng {

// This frame's input as the window saw it, until the input model takes it over. Screen
// positions are in drawable pixels with the origin at the bottom left (as the camera uses them).
struct RawInput {
    enum class TouchPhase { Began, Moved, Stationary, Ended };
    struct Touch {
        std::int64_t finger = 0;
        glm::vec2 position{0};
        glm::vec2 delta{0};
        TouchPhase phase = TouchPhase::Began;
    };

    glm::vec2 mousePosition{0};
    glm::vec2 mouseDelta{0};
    glm::vec2 wheel{0};  // notches this frame; y > 0 scrolls up
    // Left, right, middle: held, went down this frame, went up this frame.
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mousePressed{};
    std::array<bool, 3> mouseReleased{};
    std::vector<Touch> touches;            // in the order the fingers went down; ended ones for one frame
    glm::vec2 move{0};                     // WASD or arrows, each axis in [-1, 1]
    std::vector<std::string> keysPressed;  // key names (SDL's), this frame
    std::vector<std::string> keysHeld;
    bool quit = false;  // the window was asked to close
    glm::vec2 screenSize{0};
    Letterbox letterbox;

    // A screen position as a point of the 2D layer (logical pixels, origin top left).
    glm::vec2 ToLogical(glm::vec2 screen) const {
        return letterbox.ToLogical(glm::vec2(screen.x, screenSize.y - screen.y));
    }
    // Forgets this frame's edges and deltas, and ended touches.
    void NextFrame();
};

}  // namespace eng
