#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// Plays one music track at a time on the scene's music source.
class MusicManager : public SceneSingleton<MusicManager> {
public:
    void PlayMusicByAudioClip(const eng::AudioClipRef& musicClip, float volume, bool isLoop);
    void StopMusic();
    void PlayMusic();
    void PauseMusic();
    void UnPauseMusic();
    bool IsPlaying() const;

    // Set in the scene; may be absent.
    eng::Ref<eng::AudioSource> musicSource;

private:
    bool isPaused = false;
};

}  // namespace selvane::keldwyn::core
