#include "game/Scripts/Session/Audio/MusicManager.h"

namespace selvane::keldwyn::core {

void MusicManager::PlayMusicByAudioClip(const AudioClipRef& musicClip, float volume, bool isLoop) {
    AudioSource* source = musicSource.Get();
    if (!source) {
        eng::Log::Error("MusicManager has no music source");
        return;
    }
    source->SetClip(musicClip);
    source->SetVolume(volume);
    source->Play();
    source->SetLoop(isLoop);
}

void MusicManager::StopMusic() {
    if (AudioSource* source = musicSource.Get()) source->Stop();
}

void MusicManager::PlayMusic() {
    if (AudioSource* source = musicSource.Get()) source->Play();
}

void MusicManager::PauseMusic() {
    AudioSource* source = musicSource.Get();
    if (!source || isPaused) return;
    isPaused = true;
    source->Pause();
}

void MusicManager::UnPauseMusic() {
    AudioSource* source = musicSource.Get();
    if (!source || !isPaused) return;
    isPaused = false;
    source->UnPause();
}

bool MusicManager::IsPlaying() const {
    const AudioSource* source = musicSource.Get();
    return source && source->IsPlaying();
}

}  // namespace selvane::keldwyn::core
