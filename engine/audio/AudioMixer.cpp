/*
 * Turns the decibel settings of a small tree of groups into linear gains. SetFloat stores the
 * decibels, and GroupGain later walks from a group up to the root, multiplying as it goes.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

AudioMixer::AudioMixer() {
    // Parents are indices into this same list, so Master has to stay at 0, where FindGroup also
    // looks for its fallback.
    groups = {{"Master", "masterVolume", -1}, {"Music", "MusicVolume", 0}, {"SoundFX", "SoundFXVolume", 0}};
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    if (!std::isfinite(decibels)) {
        Log::Error("Mixer: " + std::string(parameter) + " is not set to a non-number");
        return false;
    }
    for (Group& g : groups) {
        if (g.parameter == parameter) {
            g.decibels = decibels;
            return true;
        }
    }
    Log::Error("Mixer: no exposed parameter \"" + std::string(parameter) + "\"");
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const Group& g : groups)
        if (g.parameter == parameter) return g.decibels;
    return std::nullopt;
}

const AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) const {
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return &groups.front();
}

float AudioMixer::GroupGain(std::string_view group) const {
    float gain = 1;
    for (const Group* g = FindGroup(group); g;
         g = g->parent < 0 ? nullptr : &groups[static_cast<std::size_t>(g->parent)]) {
        // With Music at -20 dB and Master at -6 dB this gives 0.1 * 0.501, about 0.05.
        gain *= DecibelsToGain(g->decibels);
    }
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kSilentDb) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // A gain of 0.0001 is exactly -80 dB, so the cut-off meets kSilentDb and log10 never gets zero
    // or a negative.
    if (gain <= 0.0001f) return kSilentDb;
    return 20.0f * std::log10(gain);
}

}  // namespace eng
