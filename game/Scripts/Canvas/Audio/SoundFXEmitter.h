#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Session/Audio/AudioSeams.h"

namespace selvane::keldwyn::core {

// Plays an effect through the sound manager when created or shown, with a random pitch part and
// a per-frame pitch drift.
class SoundFXEmitter : public eng::Component {
public:
    enum class EDistance { None = 0, Low = 1, Medium = 2, High = 3 };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PlaySoundFX();
    bool IsPlaying() const;
    void DestroySound();
    AudioSource* LastSource() const { return iAudioSource.Get(); }

    AudioClipRef audioClip;
    float volume = 1;
    bool isLoop = false;
    bool snapParent = false;
    bool playOnAwake = false;
    bool playOnEnable = false;
    bool destroyOnDisable = false;
    float pitch = 1;
    float pitchRandomOffset = 0;
    float pitchOverTime = 0;

private:
    static float GetMaxDistanceValue(EDistance distance);
    eng::Ref<AudioSource> iAudioSource;
};

}  // namespace selvane::keldwyn::core
