#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"

namespace selvane::keldwyn::core {

// A haptic preset that buttons and animations play; the platform's global switch decides whether
// anything is felt.
class VibrationEmitter : public eng::Component {
public:
    bool playOnAwake = false;
    eng::HapticPreset presetType = eng::HapticPreset::LightImpact;

    void Awake() override;

    void PlayHapticPreset();
};

}  // namespace selvane::keldwyn::core
