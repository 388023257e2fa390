#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace selvane::keldwyn::ui {

// Plays the loading curtain from the triggers "OnClose" (fade the cover in, block input) and
// "OnOpen" (fade it out, then hide it), in real time so a paused game still sees it move.
// Unknown triggers are logged and ignored.
class CurtainAnimator : public eng::Component {
public:
    void SetTrigger(std::string_view trigger);
    void OnDestroy() override;

    // Every trigger received, in order.
    const std::vector<std::string>& Triggers() const { return triggers; }
    bool Covering() const { return covering; }

    // Set in the scene: the full-screen cover, with an input group whose alpha is faded.
    eng::Ref<eng::Object> cover;
    float fadeDuration = 0.35f;

private:
    std::vector<std::string> triggers;
    bool covering = false;
    eng::Tween fade;
};

}  // namespace selvane::keldwyn::ui
