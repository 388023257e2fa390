/*
 * Builds a single move towards the target and reacts when it completes. The end point is worked
 * out once per build, so a target that moves during the flight is not followed.
 */
#include "game/Scripts/Tweens/TargetTween.h"

#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/Utils/RectSpace.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::core {

eng::Sequence TargetTween::GetSequence() {
    eng::TweenManager& tweens = Tweens();
    eng::Object* goal = target.Get();
    auto* rect = Owner().Get<eng::ui::RectTransform>();
    auto* goalRect = goal ? goal->Get<eng::ui::RectTransform>() : nullptr;
    eng::Tween move;
    if (rect && goalRect) {
        // The gap between the two pivots is measured in the canvas, as the rectangles may have
        // different parents, then converted and added to the element's own anchored position.
        const glm::vec2 end =
            rect->anchoredPosition +
            ui::CanvasDeltaToAnchored(*rect, ui::PivotInCanvas(*goalRect) - ui::PivotInCanvas(*rect));
        move = tweens
                   .To([rect] { return rect->anchoredPosition; },
                       [rect](glm::vec2 p) { rect->anchoredPosition = p; }, end, GetDuration())
                   .SetTarget(rect);
    } else {
        move = tweens.Move(Owner(), goal ? goal->Position() : glm::vec3(0.0f), GetDuration());
    }
    move.SetEase(ease);
    return tweens.NewSequence().Append(move).OnComplete([this] { OnArrived(); });
}

void TargetTween::OnArrived() {
    // Read again on arrival, since SetTarget may have changed or cleared the target during the
    // flight; without one there is neither pulse nor haptic.
    eng::Object* goal = target.Get();
    if (!goal) return;
    if (auto* pulse = goal->Get<tween::ScaleTween>()) pulse->StartSequence();
    if (hasVibrationTrigger)
        if (auto* haptics = GetWorld().Find<eng::Haptics>()) haptics->Play(eng::HapticPreset::LightImpact);
}

}  // namespace selvane::keldwyn::core
