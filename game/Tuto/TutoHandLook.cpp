#include "game/Tuto/TutoHandLook.h"

#include <algorithm>
#include <cmath>

namespace selvane::keldwyn::ui {

namespace {

// 0 at rest, 1 pressed: down over the first third, up over the second, rest for the last.
float Press(float t) {
    const float phase = t - std::floor(t);
    if (phase < 1.0f / 3) return phase * 3;
    if (phase < 2.0f / 3) return 1 - (phase - 1.0f / 3) * 3;
    return 0;
}

}  // namespace

void TutoHandLook::Start() {
    if (hand) rest = hand->anchoredPosition;
}

void TutoHandLook::LateUpdate() {
    eng::ui::RectTransform* rect = hand.Get();
    if (!animator || !rect) return;
    const auto state = animator->GetCurrentStateInfo();
    float press = 0;
    glm::vec2 offset(0.0f);
    if (state.state == "Hold") {
        press = std::min(state.normalizedTime * 3, 1.0f);
    } else if (state.state == "Slide") {
        const float phase = state.normalizedTime - std::floor(state.normalizedTime);
        press = 1;
        offset.x = slideReach * std::sin(phase * 6.2831853f);
    } else {
        press = Press(state.normalizedTime);
    }
    // A press lowers the hand a little and makes it smaller, as a finger touching the glass.
    rect->anchoredPosition = rest + offset + glm::vec2(0, -18 * press);
    rect->Owner().SetLocalScale(glm::vec3(1 - 0.15f * press, 1 - 0.15f * press, 1));
}

}  // namespace selvane::keldwyn::ui
