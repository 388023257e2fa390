#pragma once

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace eng {

// Plays one clip through a mixer group. Its state follows real time (a paused game does not
// hold it), the same with or without a sound device.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;  // playback speed; the device approximates it
    // Added to the pitch each frame while playing or not, times the world's time scale; a drifting
    // pitch stays within [0.1, 2].
    float pitchDrift = 0;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    std::string outputGroup = "SoundFX";

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    // Seconds into the clip.
    float Time() const { return position; }
    float ClipLength() const { return clip ? clip->Length() : 0; }

    // Advances the state by `seconds` of real time (Update does it each frame).
    void Advance(float seconds);

private:
    Audio* FindAudio() const;
    float Gain() const;

    bool playing = false;
    bool paused = false;
    float position = 0;
    float sentGain = -1;
    Voice voice;
};

}  // namespace eng
