#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::core {

// The upgrade page's progress toward a unit's next elixir reduction, with the reduction's label.
class SliderUnitElixirBoost : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::ui::Slider> slider;
    eng::Ref<eng::ui::Text> amountText;
    eng::Ref<tween::ScaleTween> scaleTween;

    void Awake() override { SetReductionAmount(1); }

    // The label: "-" and the amount.
    void SetReductionAmount(int amount);
    void SetBoostValue(float amount);
    void PlayScaleAnimation();
};

}  // namespace selvane::keldwyn::core
