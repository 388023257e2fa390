#pragma once

#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The player's three volumes (0..1), kept in the preferences and driven into the mixer in decibels.
class MixerAudioManager : public SceneSingleton<MixerAudioManager> {
public:
    // The parameters the engine's mixer exposes.
    static constexpr std::string_view MasterParameter = "masterVolume";
    static constexpr std::string_view MusicParameter = "MusicVolume";
    static constexpr std::string_view SoundFXParameter = "SoundFXVolume";

    // 20 log10(volume), and -80 for 0.0001 or less.
    static float ToDecibels(float volume);

    // Reads the stored volumes before the first frame.
    void Start() override;
    void UpdateSettings();

    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float v);
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float v);
    float SoundFXVolume() const { return soundFXVolume; }
    void SetSoundFXVolume(float v);

    // (old, new); during the raise the property still reads the old value.
    eng::Event<float, float>& OnMasterVolumeChanged() { return onMasterVolumeChanged; }
    eng::Event<float, float>& OnMusicVolumeChanged() { return onMusicVolumeChanged; }
    eng::Event<float, float>& OnSoundFXVolumeChanged() { return onSoundFXVolumeChanged; }

    // Set in the scene; the world's audio mixer when unset.
    eng::AudioMixer* audioMixer = nullptr;

private:
    void SetVolume(float& field, eng::Event<float, float>& changed, std::string_view parameter,
                   std::string_view key, float value);

    eng::Event<float, float> onMasterVolumeChanged;
    eng::Event<float, float> onMusicVolumeChanged;
    eng::Event<float, float> onSoundFXVolumeChanged;
    float masterVolume = 1;
    float musicVolume = 1;
    float soundFXVolume = 1;
};

}  // namespace selvane::keldwyn::core
