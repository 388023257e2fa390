/*
 * Maps loosely written preset names to enum values and records what is played. A name goes through
 * Normalise and is then looked up in kPresets, the table that also gives the name for a value.
 * Playing by name ends in playing by value, so the enabled switch is tested after the name: an
 * unknown name is logged even while haptics are off.
 */
#include "engine/platform/Haptics.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Keys must have the form Normalise produces (lower case, no separators, no trailing "impact"), or
// no input could match them.
constexpr std::array<std::pair<std::string_view, HapticPreset>, 9> kPresets = {{
    {"selection", HapticPreset::Selection},
    {"success", HapticPreset::Success},
    {"warning", HapticPreset::Warning},
    {"failure", HapticPreset::Failure},
    {"light", HapticPreset::LightImpact},
    {"medium", HapticPreset::MediumImpact},
    {"heavy", HapticPreset::HeavyImpact},
    {"rigid", HapticPreset::RigidImpact},
    {"soft", HapticPreset::SoftImpact},
}};

// Lower case without separators and without a trailing "impact".
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    constexpr std::string_view suffix = "impact";
    // "Light_Impact" becomes "lightimpact" and is cut to "light"; the strict size test keeps a
    // bare "impact" from turning into an empty key.
    if (out.size() > suffix.size() && out.compare(out.size() - suffix.size(), suffix.size(), suffix) == 0) {
        out.resize(out.size() - suffix.size());
    }
    return out;
}

}  // namespace

std::optional<HapticPreset> ParseHapticPreset(std::string_view name) {
    const std::string key = Normalise(name);
    for (const auto& [n, p] : kPresets)
        if (n == key) return p;
    return std::nullopt;
}

std::string_view HapticPresetName(HapticPreset preset) {
    for (const auto& [n, p] : kPresets)
        if (p == preset) return n;
    return "unknown";
}

bool Haptics::Play(std::string_view presetName) {
    const std::optional<HapticPreset> preset = ParseHapticPreset(presetName);
    if (!preset) {
        Log::Error("Haptics: no preset named \"" + std::string(presetName) + "\"");
        return false;
    }
    return Play(*preset);
}

bool Haptics::Play(HapticPreset preset) {
    if (!enabled) return false;
    played.push_back(preset);
    Log::Debug("Haptics: " + std::string(HapticPresetName(preset)));
    return true;
}

}  // namespace eng
