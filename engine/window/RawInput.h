#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

// What the window saw this frame beyond the input model (`Input`, which gets the mouse, touches
// and the move keys): the close request, every key by SDL's name, and the screen's size.
struct RawInput {
    std::vector<std::string> keysPressed;  // key names (SDL's), this frame
    std::vector<std::string> keysHeld;
    bool quit = false;        // the window was asked to close
    glm::vec2 screenSize{0};  // drawable pixels; ScreenToLayer maps them to the 2D layer
    // Forgets this frame's key presses.
    void NextFrame() { keysPressed.clear(); }
};

}  // namespace eng
