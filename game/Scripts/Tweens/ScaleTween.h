#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::tween {

// Scales its object by an animated value relative to its creation scale. The animation itself
// comes with the tween components; the start call is what callers rely on.
class ScaleTween : public eng::Component {
public:
    void StartSequence() {}
};

}  // namespace selvane::keldwyn::tween
