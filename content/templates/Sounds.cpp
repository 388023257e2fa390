/*
 * Gives objects their sounds: a clip is looked up by name in the world's audio, and an emitter is
 * added only when one is found.
 */
#include "content/templates/Sounds.h"

#include "engine/audio/Audio.h"
#include "game/Scripts/Canvas/Audio/UIButtonSound.h"

namespace content {

namespace core = selvane::keldwyn::core;

namespace {

eng::AudioClipRef Clip(eng::World& world, std::string_view name) {
    const auto* audio = world.Find<eng::Audio>();
    return audio ? audio->FindClip(name) : nullptr;
}

}  // namespace

core::SoundFXEmitter* AddSoundEffect(eng::Object& object, std::string_view clip, float volume,
                                     float pitchRandomOffset) {
    eng::AudioClipRef audioClip = Clip(object.GetWorld(), clip);
    if (!audioClip) return nullptr;
    auto& emitter = object.Add<core::SoundFXEmitter>();
    // The check above has to come first, since the move leaves this local reference empty.
    emitter.audioClip = std::move(audioClip);
    emitter.volume = volume;
    emitter.pitchRandomOffset = pitchRandomOffset;
    emitter.playOnAwake = true;
    return &emitter;
}

void AddButtonSound(eng::Object& button) {
    eng::Object& child = button.GetWorld().Create("ButtonSound", &button);
    auto& sound = child.Add<selvane::keldwyn::ui::UIButtonSound>();
    eng::AudioClipRef clip = Clip(button.GetWorld(), sounds::Tap);
    // Without a clip the child and its button sound remain, but no emitter is added and sfx keeps
    // its initial value.
    if (!clip) return;
    auto& emitter = child.Add<core::SoundFXEmitter>();
    emitter.audioClip = std::move(clip);
    emitter.volume = 0.7f;
    sound.sfx = &emitter;
}

}  // namespace content
