#pragma once

#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// Plays one music track at a time. Playback comes with the audio work; with no source there is
// nothing to stop.
class MusicManager : public SceneSingleton<MusicManager> {
public:
    void StopMusic() {}
};

}  // namespace selvane::keldwyn::core
