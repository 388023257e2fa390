/*
 * Requests effects from the sound manager and keeps a reference to the last source it received,
 * through which the later drift changes, playing checks and stops work. Creation and showing each
 * have their own flag for a play. Hiding ends the drift and, if destroyOnDisable is set, destroys
 * a source that is still playing.
 */
#include "game/Scripts/Canvas/Audio/SoundFXEmitter.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Random.h"
#include "game/Scripts/Session/Audio/SoundFXManager.h"

namespace selvane::keldwyn::core {

void SoundFXEmitter::Awake() {
    if (playOnAwake) PlaySoundFX();
}

void SoundFXEmitter::OnEnable() {
    // Resumes the drift of a source kept from before; a newly played one gets its drift in
    // PlaySoundFX.
    Drift(true);
    if (playOnEnable) PlaySoundFX();
}

void SoundFXEmitter::OnDisable() {
    Drift(false);
    if (destroyOnDisable && IsPlaying()) DestroySound();
}

void SoundFXEmitter::OnDestroy() {
    Drift(false);
}

// The source drifts its own pitch each frame, so an emitter needs no step of its own; a hidden or
// destroyed emitter's source keeps the pitch it has reached.
void SoundFXEmitter::Drift(bool on) const {
    // pitchOverTime counts in hundredths: 50 gives the source a drift of 0.5.
    if (eng::AudioSource* source = iAudioSource.Get())
        source->pitchDrift = on ? pitchOverTime / 100.0f : 0.0f;
}

void SoundFXEmitter::PlaySoundFX() {
    if (!audioClip) return;
    // A looping emitter drops its running source before it starts another. One-shots may overlap,
    // and then only the latest is still reachable from here.
    if (isLoop && IsPlaying()) DestroySound();
    SoundFXManager* manager = SoundFXManager::Instance();
    if (!manager) {
        eng::Log::Error("No SoundFXManager for " + Owner().Name());
        return;
    }
    const float offset =
        pitchRandomOffset == 0 ? 0.0f : eng::Random::Global().Range(-pitchRandomOffset, pitchRandomOffset);
    // With pitch 1 and a random offset of 0.2 the request lies between 0.8 and 1.2; the clamp
    // keeps extreme settings within 0.1 to 2.
    eng::AudioSource* source =
        manager->PlaySoundFXClip(audioClip, Owner(), volume, std::clamp(pitch + offset, 0.1f, 2.0f), isLoop);
    // Stored even when null, so after a refused request the emitter no longer refers to the
    // earlier source.
    iAudioSource = source;
    if (!source) return;
    // An effect played while the emitter is inactive starts without drift; the next OnEnable turns
    // it on.
    Drift(IsActive());
    source->Owner().SetPosition(Owner().Position());
    if (snapParent) source->Owner().SetParent(&Owner());
}

bool SoundFXEmitter::IsPlaying() const {
    const eng::AudioSource* source = iAudioSource.Get();
    return source && source->IsPlaying();
}

void SoundFXEmitter::DestroySound() {
    eng::AudioSource* source = iAudioSource.Get();
    if (!source) return;
    source->Stop();
    source->Owner().SetActive(false);
    GetWorld().Destroy(source->Owner());
}

float SoundFXEmitter::GetMaxDistanceValue(EDistance distance) {
    switch (distance) {
        case EDistance::Low:
            return 30;
        case EDistance::Medium:
            return 60;
        case EDistance::High:
            return 90;
        default:
            return std::numeric_limits<float>::max();
    }
}

}  // namespace selvane::keldwyn::core
