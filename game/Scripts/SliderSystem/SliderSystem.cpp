/*
 * Clamps each write before comparing it with the stored value, so a write that lands on the same
 * bound raises no event.
 */
#include "game/Scripts/SliderSystem/SliderSystem.h"

#include <algorithm>

void SliderSystem::SetMaxValue(float value) {
    const float next = std::max(value, 0.0f);
    if (next == maxValue) return;
    const float old = maxValue;
    maxValue = next;
    OnMaxValueChangedEvent.Invoke(old, next);
}

void SliderSystem::SetCurrentValue(float value) {
    // The maximum starts at 0, so a value written before it is clamped to 0.
    const float next = std::max(std::min(value, maxValue), 0.0f);
    if (next == currentValue) return;
    const float old = currentValue;
    currentValue = next;
    OnCurrentValueChangedEvent.Invoke(old, next);
}

float SliderSystem::GetNormalizedValue() const {
    return maxValue == 0 ? 0.0f : currentValue / maxValue;
}
