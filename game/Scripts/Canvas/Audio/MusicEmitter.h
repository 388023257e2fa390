#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Session/Audio/AudioSeams.h"

namespace selvane::keldwyn::core {

// Starts the scene's music once, before its first frame.
class MusicEmitter : public eng::Component {
public:
    void Start() override;

    AudioClipRef audioClip;
    float volume = 1;
    bool loop = true;
};

}  // namespace selvane::keldwyn::core
