#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Starts the scene's music once, before its first frame.
class MusicEmitter : public eng::Component {
public:
    void Start() override;

    eng::AudioClipRef audioClip;
    float volume = 1;
    bool loop = true;
};

}  // namespace selvane::keldwyn::core
