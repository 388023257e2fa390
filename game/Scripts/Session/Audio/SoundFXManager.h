#pragma once

#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// One short-lived audio source per sound effect, under the manager's object.
class SoundFXManager : public SceneSingleton<SoundFXManager> {
public:
    // A source that does not loop removes itself after the clip's length in game time.
    eng::AudioSource* PlaySoundFXClip(const eng::AudioClipRef& audioClip, const eng::Object& spawnTransform,
                                      float volume, float pitch, bool isLoop);
    void PlayRandomSoundFXClip(std::span<const eng::AudioClipRef> audioClip,
                               const eng::Object& spawnTransform, float volume);

    // Set in the scene: an object template carrying an audio source (one is added when it has none).
    eng::TemplateRef pfSoundFX;
};

}  // namespace selvane::keldwyn::core
