#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// A terrain tile of the adventure map that rises from its placed height each time it is shown:
// past its noise height by a fifth, then back down onto it.
class AutoTileHeight : public eng::Component {
public:
    static constexpr float heightScale = 10.0f;
    static constexpr float noiseScale = 0.3f;
    static constexpr float heightOffset = 0.5f;
    static constexpr float overshootFactor = 1.2f;

    float defaultHeight = 0;
    float targetHeight = 0;
    float overshootHeight = 0;
    float moveSpeed = 0;  // units per second of game time
    bool goingToOvershoot = true;

    // The height the noise gives the tile at this world x and z.
    static float TargetHeightAt(float x, float z);

    void Awake() override;
    void OnEnable() override { ResetAnimation(); }
    void Update() override;

    // Back to the placed height, rising again.
    void ResetAnimation();
};

}  // namespace selvane::keldwyn::core
