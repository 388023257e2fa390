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
    if (playOnEnable) PlaySoundFX();
}

void SoundFXEmitter::OnDisable() {
    if (destroyOnDisable && IsPlaying()) DestroySound();
}

void SoundFXEmitter::Update() {
    eng::AudioSource* source = iAudioSource.Get();
    if (!source) return;
    const float drift = pitchOverTime / 100.0f * GetWorld().TimeScale();
    source->pitch = std::clamp(source->pitch + drift, 0.1f, 2.0f);
}

void SoundFXEmitter::PlaySoundFX() {
    if (!audioClip) return;
    if (isLoop && IsPlaying()) DestroySound();
    SoundFXManager* manager = SoundFXManager::Instance();
    if (!manager) {
        eng::Log::Error("No SoundFXManager for " + Owner().Name());
        return;
    }
    const float offset =
        pitchRandomOffset == 0 ? 0.0f : eng::Random::Global().Range(-pitchRandomOffset, pitchRandomOffset);
    eng::AudioSource* source = manager->PlaySoundFXClip(audioClip, Owner(), volume, pitch + offset, isLoop);
    iAudioSource = source;
    if (!source) return;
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
