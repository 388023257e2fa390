/*
 * Keeps its own playback clock and mirrors it to a device voice when the world has an Audio. Play
 * starts both, Advance moves the position by unscaled time and sends gain changes, and Stop resets
 * both. With an empty voice the clock still runs, so IsPlaying and Time do not depend on the
 * device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eng {

Audio* AudioSource::FindAudio() const {
    return GetWorld().Find<Audio>();
}

float AudioSource::Gain() const {
    if (mute) return 0;
    const Audio* audio = FindAudio();
    return std::clamp(volume, 0.0f, 1.0f) * (audio ? audio->Mixer().GroupGain(outputGroup) : 1.0f);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (pitchDrift != 0) pitch = std::clamp(pitch + pitchDrift * GetWorld().TimeScale(), 0.1f, 2.0f);
    Advance(GetWorld().UnscaledDeltaTime());
}

void AudioSource::Play() {
    // Comes before the clip check, so Play without a clip still ends the old sound.
    Stop();
    if (!clip) return;
    playing = true;
    position = 0;
    if (Audio* audio = FindAudio()) {
        sentGain = Gain();
        voice = audio->Device().Play(clip, pitch, loop, sentGain);
    }
}

void AudioSource::Pause() {
    if (!playing || paused) return;
    paused = true;
    if (Audio* audio = FindAudio()) audio->Device().Pause(voice);
}

void AudioSource::UnPause() {
    if (!paused) return;
    paused = false;
    if (Audio* audio = FindAudio()) audio->Device().Resume(voice);
}

void AudioSource::Stop() {
    if (voice) {
        if (Audio* audio = FindAudio()) audio->Device().Stop(voice);
    }
    voice = {};
    playing = paused = false;
    position = 0;
}

void AudioSource::Advance(float seconds) {
    if (!IsPlaying() || !clip) return;
    const float length = clip->Length();
    // The floor keeps the clock moving forward at a zero or negative pitch.
    position += seconds * std::max(pitch, 0.01f);
    if (position >= length) {
        if (loop && length > 0) {
            // The overshoot is kept: 2.5 s into a 2 s loop goes on from 0.5 s.
            position = std::fmod(position, length);
        } else {
            voice = {};  // the device has let it go
            playing = false;
            position = 0;
            return;
        }
    }
    const float gain = Gain();
    // Compared with the last gain sent, not last frame's, so a slow fade adds up until it is sent.
    if (voice && std::abs(gain - sentGain) > 1e-4f) {
        if (Audio* audio = FindAudio()) audio->Device().SetGain(voice, gain);
        sentGain = gain;
    }
}

}  // namespace eng
