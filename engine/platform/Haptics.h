#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace eng {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

// "light", "LightImpact", "light_impact" and the like, ignoring case.
std::optional<HapticPreset> ParseHapticPreset(std::string_view name);
std::string_view HapticPresetName(HapticPreset preset);

// The haptics platform: a global switch and presets played by name. A desktop has no motor, so
// what would be felt is recorded (and logged at debug level).
class Haptics {
public:
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }

    // False when haptics are off or the name is unknown (logged).
    bool Play(std::string_view presetName);
    bool Play(HapticPreset preset);

    const std::vector<HapticPreset>& Played() const { return played; }
    void ClearPlayed() { played.clear(); }

private:
    bool enabled = true;
    std::vector<HapticPreset> played;
};

}  // namespace eng
