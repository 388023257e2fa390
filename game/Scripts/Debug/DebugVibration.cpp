/*
 * Plays one haptic preset per button through a shared helper that stays silent when the world has
 * no haptics. The first button also resets the player data, and its impact plays even if there is
 * no save controller.
 */
#include "game/Scripts/Debug/DebugVibration.h"

#if KELDWYN_DEVELOPMENT

#include "engine/platform/Haptics.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::core {

namespace {

void PlayPreset(eng::World& world, eng::HapticPreset preset) {
    if (auto* haptics = world.Find<eng::Haptics>()) haptics->Play(preset);
}

}  // namespace

void DebugVibration::Play1() {
    if (SaveController* saves = SaveController::Instance()) {
        // Clearing comes first, or it would wipe the currencies granted next.
        saves->Clear();
        saves->AddGold(GrantedCurrency);
        saves->AddGem(GrantedCurrency);
        saves->Save(false);
    } else {
        eng::Log::Error("No save controller: the player data stays as it is");
    }
    PlayPreset(GetWorld(), eng::HapticPreset::HeavyImpact);
}

void DebugVibration::Play2() {
    PlayPreset(GetWorld(), eng::HapticPreset::SoftImpact);
}

void DebugVibration::Play3() {
    PlayPreset(GetWorld(), eng::HapticPreset::LightImpact);
}

}  // namespace selvane::keldwyn::core

#endif
