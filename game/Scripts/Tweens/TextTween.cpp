/*
 * Replaces the text at each step of the value tween, so 9.9 shows as 9 and -1.5 as -1.
 */
#include "game/Scripts/Tweens/TextTween.h"

#include <cmath>
#include <string>

namespace selvane::keldwyn::core {

void TextTween::Awake() {
    if (!text) text = Owner().Get<eng::ui::Text>();
}

void TextTween::OnProgessValue(float progressValue) {
    if (eng::ui::Text* t = text.Get())
        t->text = std::to_string(static_cast<long long>(std::trunc(progressValue)));
}

}  // namespace selvane::keldwyn::core
