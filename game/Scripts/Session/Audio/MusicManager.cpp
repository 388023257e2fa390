/*
 * Drives a single shared audio source, so starting a new clip replaces the one before. Without a
 * source, requests do nothing, and only PlayMusicByAudioClip logs an error.
 */
#include "game/Scripts/Session/Audio/MusicManager.h"

namespace selvane::keldwyn::core {

void MusicManager::PlayMusicByAudioClip(const eng::AudioClipRef& musicClip, float volume, bool isLoop) {
    eng::AudioSource* source = musicSource.Get();
    if (!source) {
        eng::Log::Error("MusicManager has no music source");
        return;
    }
    source->clip = musicClip;
    source->volume = volume;
    source->Play();
    source->loop = isLoop;
}

void MusicManager::StopMusic() {
    if (eng::AudioSource* source = musicSource.Get()) source->Stop();
}

// Plays whichever clip the source already holds, with its volume and loop setting.
void MusicManager::PlayMusic() {
    if (eng::AudioSource* source = musicSource.Get()) source->Play();
}

void MusicManager::PauseMusic() {
    eng::AudioSource* source = musicSource.Get();
    // The flag makes a repeated pause a no-op, as UnPauseMusic does for a resume without a pause.
    if (!source || isPaused) return;
    isPaused = true;
    source->Pause();
}

void MusicManager::UnPauseMusic() {
    eng::AudioSource* source = musicSource.Get();
    if (!source || !isPaused) return;
    isPaused = false;
    source->UnPause();
}

bool MusicManager::IsPlaying() const {
    const eng::AudioSource* source = musicSource.Get();
    return source && source->IsPlaying();
}

}  // namespace selvane::keldwyn::core
