/*
 * Carries each volume change through one path, SetVolume, which clamps it, raises the event,
 * stores the field, drives the mixer and writes the preference. Start pushes the stored volumes
 * through the same path.
 */
#include "game/Scripts/Session/MixerAudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Utils/Constants.h"

namespace selvane::keldwyn::core {

float MixerAudioManager::ToDecibels(float volume) {
    return eng::AudioMixer::GainToDecibels(volume);
}

void MixerAudioManager::Start() {
    UpdateSettings();
}

void MixerAudioManager::UpdateSettings() {
    const auto* prefs = GetWorld().Find<eng::Preferences>();
    // Without a preferences store, or without a stored value, a volume reads as full.
    const auto read = [prefs](std::string_view key) { return prefs ? prefs->GetFloat(key, 1.0f) : 1.0f; };
    SetMasterVolume(read(Constants::Player_Prefs_AudioMaster_Key));
    SetMusicVolume(read(Constants::Player_Prefs_Musics_Key));
    SetSoundFXVolume(read(Constants::Player_Prefs_Sounds_Key));
}

void MixerAudioManager::SetMasterVolume(float v) {
    SetVolume(masterVolume, onMasterVolumeChanged, MasterParameter, Constants::Player_Prefs_AudioMaster_Key,
              v);
}

void MixerAudioManager::SetMusicVolume(float v) {
    SetVolume(musicVolume, onMusicVolumeChanged, MusicParameter, Constants::Player_Prefs_Musics_Key, v);
}

void MixerAudioManager::SetSoundFXVolume(float v) {
    SetVolume(soundFXVolume, onSoundFXVolumeChanged, SoundFXParameter, Constants::Player_Prefs_Sounds_Key, v);
}

void MixerAudioManager::SetVolume(float& field, eng::Event<float, float>& changed, std::string_view parameter,
                                  std::string_view key, float value) {
    // NaN would pass both clamps and be stored; it reads as silence instead.
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // An unchanged volume ends here, with no event, mixer call or write. The fields start at 1, so
    // a stored 1 stops here at Start, while a stored 0.5 goes on and reaches the mixer as about -6
    // dB.
    if (v == field) return;
    // While the event runs the field is still old, so a listener that sets this same volume passes
    // the equality test and raises the event again.
    changed.Invoke(field, v);
    field = v;
    // The scene's mixer wins over the world's; with neither, the volume is still kept and stored.
    eng::AudioMixer* mixer = audioMixer;
    if (!mixer)
        if (auto* audio = GetWorld().Find<eng::Audio>()) mixer = &audio->Mixer();
    if (mixer) mixer->SetFloat(parameter, ToDecibels(v));
    if (auto* prefs = GetWorld().Find<eng::Preferences>()) {
        prefs->SetFloat(key, v);
        prefs->Flush();
    }
}

}  // namespace selvane::keldwyn::core
