#pragma once

namespace selvane::keldwyn::core {

// A bounded real value that a bar can show.
class ISlider {
public:
    virtual ~ISlider() = default;
    virtual float MaxValue() const = 0;
    virtual void SetMaxValue(float value) = 0;
    virtual float CurrentValue() const = 0;
    virtual void SetCurrentValue(float value) = 0;
    virtual float GetNormalizedValue() const = 0;
};

}  // namespace selvane::keldwyn::core
