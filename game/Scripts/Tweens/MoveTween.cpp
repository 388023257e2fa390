/*
 * Works out both ends of the slide from a remembered home position before each start, and lets the
 * value tween drive one coordinate between them.
 */
#include "game/Scripts/Tweens/MoveTween.h"

#include "engine/ui/RectTransform.h"

namespace selvane::keldwyn::core {

void MoveTween::OnSequenceStartingAwake() {
    auto* rect = Owner().Get<eng::ui::RectTransform>();
    if (!hasDefaultPosition) {
        hasDefaultPosition = true;
        if (!rect) {
            eng::Log::Error("No tween target on " + Owner().Name());
            return;
        }
        defaultPosition = rect->anchoredPosition;
    }
    if (!rect) return;
    const float home = defaultPosition[Axis()];
    glm::vec2 place = defaultPosition;
    // With home at 100 and moveValue 30, the slide runs from 100 to 130 when this is set,
    // otherwise from 70 to 100.
    if (startFromTransformPosition) {
        startValue = home;
        endValue = home + moveValue;
    } else {
        startValue = home - moveValue;
        endValue = home;
        place[Axis()] -= moveValue;
    }
    // Writing the whole position also puts the other axis back home.
    rect->anchoredPosition = place;
}

void MoveTween::OnProgessValue(float progressValue) {
    if (auto* rect = Owner().Get<eng::ui::RectTransform>()) rect->anchoredPosition[Axis()] = progressValue;
}

}  // namespace selvane::keldwyn::core
