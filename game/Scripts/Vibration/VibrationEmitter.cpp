/*
 * Looks up the world's haptics at each play, and plays nothing when there are none.
 */
#include "game/Scripts/Vibration/VibrationEmitter.h"

namespace selvane::keldwyn::core {

void VibrationEmitter::Awake() {
    if (playOnAwake) PlayHapticPreset();
}

void VibrationEmitter::PlayHapticPreset() {
    if (auto* haptics = GetWorld().Find<eng::Haptics>()) haptics->Play(presetType);
}

}  // namespace selvane::keldwyn::core
