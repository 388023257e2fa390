#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Audio/SoundFXEmitter.h"

namespace content {

// The effects the game plays, by the name of their synthesised clip.
namespace sounds {
inline constexpr std::string_view Tap = "tap";
inline constexpr std::string_view Hit = "hit";
inline constexpr std::string_view Summon = "summon";
inline constexpr std::string_view Victory = "victory";
inline constexpr std::string_view Defeat = "defeat";
inline constexpr std::string_view Coin = "coin";
}  // namespace sounds

// An emitter of the named clip on `object`, playing when the object is created; null (and nothing
// added) when the world has no audio, so headless worlds without sound stay silent.
selvane::keldwyn::core::SoundFXEmitter* AddSoundEffect(eng::Object& object, std::string_view clip,
                                                       float volume = 1, float pitchRandomOffset = 0);

// A click sound under a button: a child with the emitter and the button sound that plays it.
void AddButtonSound(eng::Object& button);

}  // namespace content
