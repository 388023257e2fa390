/*
 * Collects input events as they arrive and publishes them once per frame. The Feed methods write
 * only pending state; BeginFrame, which InputSystem calls for the world, turns it into the
 * buttons, mouse and touches of the new frame. An event fed after BeginFrame therefore shows in
 * the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

namespace {
class InputSystem final : public System {
public:
    explicit InputSystem(Input& i) : input(i) {}
    void BeginFrame(World&) override { input.BeginFrame(); }

private:
    Input& input;
};
}  // namespace

Input& Input::Install(World& world) {
    auto& input = world.Provide(std::make_unique<Input>());
    world.AddSystem(std::make_unique<InputSystem>(input));
    return input;
}

Input& Input::Of(World& world) {
    if (auto* input = world.Find<Input>()) return *input;
    return Install(world);
}

void Input::Feed(ButtonState& s, bool down) {
    // A press and release fed within one frame still show as pressed and released in that frame.
    if (down) {
        // A repeated down while held is no new press. Up then down within one frame, from held,
        // gives released, pressed and held together.
        if (!s.pendingHeld) s.pendingDown = true;
    } else if (s.pendingHeld) {
        s.pendingUp = true;
    }
    s.pendingHeld = down;
}

void Input::Commit(ButtonState& s) {
    s.pressed = s.pendingDown;
    s.released = s.pendingUp;
    s.held = s.pendingHeld;
    // pendingHeld is kept, so a button stays held through frames without events.
    s.pendingDown = s.pendingUp = false;
}

void Input::FeedMouseButton(MouseButton button, bool down) {
    Feed(mouse[Index(button)], down);
}

void Input::FeedKey(Key key, bool down) {
    Feed(keys[static_cast<std::size_t>(key)], down);
}

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    pendingTouches.push_back({fingerId, phase, position});
}

void Input::BeginFrame() {
    for (auto& b : mouse)
        Commit(b);
    for (auto& k : keys)
        Commit(k);
    // Must come before mousePosition is overwritten, or the delta would be zero.
    mouseDelta = pendingMousePosition - mousePosition;
    mousePosition = pendingMousePosition;
    scroll = pendingScroll;
    pendingScroll = glm::vec2(0.0f);

    // Touches that ended or were canceled last frame are gone; the others hold still unless moved.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    std::vector<PendingTouch> carried;  // an end fed in a touch's first frame shows in the next one
    for (const auto& p : pendingTouches) {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == p.fingerId; });
        // Began for a finger still listed replaces its old touch. A move from an unknown finger
        // starts a touch at that point.
        if (p.phase == TouchPhase::Began || it == touches.end()) {
            if (it != touches.end()) touches.erase(it);
            touches.push_back({p.fingerId, TouchPhase::Began, p.position, glm::vec2(0.0f)});
            continue;
        }
        const bool ending = p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled;
        // By the next frame the touch is Stationary, so the carried end then takes effect.
        if (ending && it->phase == TouchPhase::Began) {
            carried.push_back(p);
            continue;
        }
        // Several moves in a frame add up: from 0 to 3 to 5 gives a delta of 5.
        it->deltaPosition += p.position - it->position;
        it->position = p.position;
        if (ending)
            it->phase = p.phase;
        else if (it->phase != TouchPhase::Began)
            it->phase = TouchPhase::Moved;
    }
    pendingTouches = std::move(carried);
}

// Opposite keys cancel out. Up and right give (1, 1), scaled to about (0.71, 0.71) so that
// diagonals are no faster; the length test also avoids dividing by zero when no key is down.
glm::vec2 Input::Move() const {
    const auto axis = [&](Key negA, Key negB, Key posA, Key posB) {
        return static_cast<float>((GetKey(posA) || GetKey(posB)) - (GetKey(negA) || GetKey(negB)));
    };
    glm::vec2 v(axis(Key::Left, Key::A, Key::Right, Key::D), axis(Key::Down, Key::S, Key::Up, Key::W));
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

}  // namespace eng
