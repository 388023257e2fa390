#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Named groups ("Master", with "Music" and "SoundFX" under it) whose volumes are exposed as
// parameters in decibels ("masterVolume", "MusicVolume", "SoundFXVolume"). -80 dB and below is silence.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80;

    AudioMixer();

    // False (logged) for an unknown parameter or a value that is not a number.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;
    // The gain a source in this group plays at: its own and every parent group's, multiplied.
    // An unknown group plays through "Master".
    float GroupGain(std::string_view group) const;

    static float DecibelsToGain(float decibels);
    static float GainToDecibels(float gain);

private:
    struct Group {
        std::string name;
        std::string parameter;
        int parent;  // index, or -1
        float decibels = 0;
    };
    const Group* FindGroup(std::string_view name) const;
    std::vector<Group> groups;
};

}  // namespace eng
