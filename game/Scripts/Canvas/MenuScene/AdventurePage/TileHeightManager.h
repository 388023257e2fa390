#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The adventure map's tile settings. The tiles keep their own constants, so nothing reads these
// yet, and nothing listens to the event.
class TileHeightManager : public SceneSingleton<TileHeightManager> {
public:
    float heightScale = 2;
    float noiseScale = 0.3f;
    float heightOffset = 0.5f;
    eng::Event<> OnPlayAnimation;

    void TriggerEvent() { OnPlayAnimation.Invoke(); }
};

}  // namespace selvane::keldwyn::core
