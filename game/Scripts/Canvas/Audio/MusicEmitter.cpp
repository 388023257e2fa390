/*
 * Hands the clip, volume and loop flag to the music manager at start; without a manager nothing is
 * requested.
 */
#include "game/Scripts/Canvas/Audio/MusicEmitter.h"

#include "game/Scripts/Session/Audio/MusicManager.h"

namespace selvane::keldwyn::core {

void MusicEmitter::Start() {
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicByAudioClip(audioClip, volume, loop);
}

}  // namespace selvane::keldwyn::core
