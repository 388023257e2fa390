#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"

#include <algorithm>

#include "game/Scripts/Canvas/Utils/ToolkitSeams.h"

namespace selvane::keldwyn::ui {

void CurtainAnimator::SetTrigger(std::string_view trigger) {
    triggers.emplace_back(trigger);
    if (trigger == "OnClose") {
        target = 1;
    } else if (trigger == "OnOpen") {
        target = 0;
    } else {
        eng::Log::Error("Curtain has no trigger " + std::string(trigger));
        return;
    }
    Apply();
}

// Real time, so a paused game still sees the curtain move.
void CurtainAnimator::Update() {
    if (alpha == target) return;
    const float step = fadeDuration > 0 ? GetWorld().UnscaledDeltaTime() / fadeDuration : 1.0f;
    alpha = alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
    Apply();
}

void CurtainAnimator::Apply() {
    eng::Object* c = cover.Get();
    if (!c) return;
    c->SetActive(alpha > 0 || target > 0);
    if (auto* group = c->Get<InputGroup>()) {
        group->SetAlpha(alpha);
        group->SetBlocksInput(target > 0);
    }
}

}  // namespace selvane::keldwyn::ui
