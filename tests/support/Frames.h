#pragma once

#include <cmath>

#include "engine/core/World.h"

// Driving a world by hand, as every test does: one helper, so that every test counts frames alike.
namespace test_support {

// `frames` frames of `delta` seconds of unscaled time each.
inline void StepFrames(eng::World& world, int frames, float delta) {
    for (int i = 0; i < frames; ++i)
        world.Step(delta);
}

// Frames of `delta` until `seconds` have run: as many as it takes, so the last one may end past
// `seconds` by less than a frame. Counted, not summed, so long runs do not drift by a frame.
inline void StepSeconds(eng::World& world, float seconds, float delta) {
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) / delta - 1e-3));
    StepFrames(world, frames, delta);
}

}  // namespace test_support
