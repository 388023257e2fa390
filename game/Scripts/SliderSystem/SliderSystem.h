#pragma once

#include "engine/core/Event.h"
#include "game/Scripts/SliderSystem/ISlider.h"

// A real value kept within [0, MaxValue] when written; listeners hear (old, new) on real changes only.
class SliderSystem : public selvane::keldwyn::core::ISlider {
public:
    eng::Event<float, float> OnMaxValueChangedEvent;
    eng::Event<float, float> OnCurrentValueChangedEvent;

    float MaxValue() const override { return maxValue; }
    // Lowering the maximum leaves the current value as it is.
    void SetMaxValue(float value) override;
    float CurrentValue() const override { return currentValue; }
    void SetCurrentValue(float value) override;
    float GetNormalizedValue() const override;

private:
    float maxValue = 0;
    float currentValue = 0;
};
