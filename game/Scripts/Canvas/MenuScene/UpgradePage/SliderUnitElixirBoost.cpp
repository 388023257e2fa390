/*
 * Passes values to a label, a slider and a tween, skipping whichever reference is empty; the
 * slider gets its amount unscaled, so callers must match its range.
 */
#include "game/Scripts/Canvas/MenuScene/UpgradePage/SliderUnitElixirBoost.h"

#include <string>

namespace selvane::keldwyn::core {

void SliderUnitElixirBoost::SetReductionAmount(int amount) {
    if (eng::ui::Text* t = amountText.Get()) t->text = "-" + std::to_string(amount);
}

void SliderUnitElixirBoost::SetBoostValue(float amount) {
    if (eng::ui::Slider* s = slider.Get()) s->SetValue(amount);
}

void SliderUnitElixirBoost::PlayScaleAnimation() {
    if (tween::ScaleTween* t = scaleTween.Get()) t->StartSequence();
}

}  // namespace selvane::keldwyn::core
