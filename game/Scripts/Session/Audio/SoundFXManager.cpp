/*
 * Creates an object with its own audio source for each sound, so effects can overlap, and
 * schedules its removal unless it loops. The random variant picks a clip and goes through the same
 * path at normal pitch.
 */
#include "game/Scripts/Session/Audio/SoundFXManager.h"

#include <vector>

#include "engine/platform/Random.h"

namespace selvane::keldwyn::core {

eng::AudioSource* SoundFXManager::PlaySoundFXClip(const eng::AudioClipRef& audioClip,
                                                  const eng::Object& spawnTransform, float volume,
                                                  float pitch, bool isLoop) {
    eng::World& world = GetWorld();
    eng::Object* created = nullptr;
    if (pfSoundFX) {
        created = &world.Instantiate(*pfSoundFX, &Owner(), spawnTransform.Position(), glm::quat(1, 0, 0, 0));
    } else {
        created = &world.Create("SoundFX", &Owner());
        created->SetPosition(spawnTransform.Position());
    }
    eng::AudioSource* source = created->Get<eng::AudioSource>();
    if (!source) source = &created->Add<eng::AudioSource>();
    source->clip = audioClip;
    source->volume = volume;
    source->loop = isLoop;
    source->pitch = pitch;
    source->Play();
    // A null clip counts as zero length. Callers must not keep the returned pointer of a one-shot
    // sound past its removal; a looping one stays until someone else destroys it.
    if (!isLoop) world.Destroy(*created, audioClip ? audioClip->Length() : 0.0);
    return source;
}

void SoundFXManager::PlayRandomSoundFXClip(std::span<const eng::AudioClipRef> audioClip,
                                           const eng::Object& spawnTransform, float volume) {
    if (audioClip.empty()) return;
    // Relies on the integer Range leaving out its upper bound: three clips give 0, 1 or 2. The
    // empty check above keeps the index valid.
    const int pick = eng::Random::Global().Range(0, static_cast<int>(audioClip.size()));
    PlaySoundFXClip(audioClip[static_cast<std::size_t>(pick)], spawnTransform, volume, 1.0f, false);
}

}  // namespace selvane::keldwyn::core
