#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/World.h"

namespace eng {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
};

// The keys behind the two-axis move action (arrows and WASD).
enum class Key { Left, Right, Up, Down, A, D, W, S };

// The input state of one frame. Screen positions are in pixels, origin at the bottom-left, y up;
// a feeder (the window, or a test) writes events at any time and they take effect at the next
// BeginFrame, so "pressed" and "released" last exactly one frame.
class Input {
public:
    // Installs the service and the system that commits fed events at the start of each frame.
    static Input& Install(World& world);
    // The world's input, installed on first use.
    static Input& Of(World& world);

    // Feeder side.
    void FeedMousePosition(glm::vec2 position) {
        pendingMousePosition = position;
        hasMouse = true;
    }
    void FeedMouseButton(MouseButton button, bool down);
    void FeedScroll(glm::vec2 delta) { pendingScroll += delta; }
    void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void FeedKey(Key key, bool down);

    // Commits what was fed since the last call: the world's input system calls it in BeginFrame.
    void BeginFrame();

    // Reader side.
    bool GetMouseButtonDown(MouseButton b) const { return mouse[Index(b)].pressed; }
    bool GetMouseButton(MouseButton b) const { return mouse[Index(b)].held; }
    bool GetMouseButtonUp(MouseButton b) const { return mouse[Index(b)].released; }
    glm::vec2 MousePosition() const { return mousePosition; }
    // True once any mouse event was fed: a touch-only device has no mouse pointer.
    bool HasMouse() const { return hasMouse; }
    glm::vec2 MouseDelta() const { return mouseDelta; }
    glm::vec2 MouseScrollDelta() const { return scroll; }
    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    bool GetKey(Key k) const { return keys[static_cast<std::size_t>(k)].held; }
    bool GetKeyDown(Key k) const { return keys[static_cast<std::size_t>(k)].pressed; }
    bool GetKeyUp(Key k) const { return keys[static_cast<std::size_t>(k)].released; }
    // The move action: x right minus left, y up minus down, with length at most 1.
    glm::vec2 Move() const;

private:
    struct ButtonState {
        bool held = false, pressed = false, released = false;
        bool pendingDown = false, pendingUp = false, pendingHeld = false;
    };
    struct PendingTouch {
        int fingerId;
        TouchPhase phase;
        glm::vec2 position;
    };
    static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }
    static void Feed(ButtonState& s, bool down);
    static void Commit(ButtonState& s);

    std::array<ButtonState, 3> mouse{};
    std::array<ButtonState, 8> keys{};
    glm::vec2 mousePosition{0.0f}, pendingMousePosition{0.0f}, mouseDelta{0.0f};
    glm::vec2 scroll{0.0f}, pendingScroll{0.0f};
    std::vector<Touch> touches;
    std::vector<PendingTouch> pendingTouches;
    bool hasMouse = false;
};

}  // namespace eng
