#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Plays an effect through the sound manager when created or shown, with a random pitch part and
// a per-frame pitch drift (run by the source itself while this emitter is shown).
class SoundFXEmitter : public eng::Component {
public:
    enum class EDistance { None = 0, Low = 1, Medium = 2, High = 3 };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlaySoundFX();
    bool IsPlaying() const;
    void DestroySound();
    eng::AudioSource* LastSource() const { return iAudioSource.Get(); }

    eng::AudioClipRef audioClip;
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
    void Drift(bool on) const;
    eng::Ref<eng::AudioSource> iAudioSource;
};

}  // namespace selvane::keldwyn::core
