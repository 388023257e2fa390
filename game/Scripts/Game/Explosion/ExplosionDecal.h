#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// The ground mark of an explosion; removes itself.
class ExplosionDecal : public eng::Component {
public:
    float destroyTime = 10;

    void Start() override { GetWorld().Destroy(Owner(), destroyTime); }
};

}  // namespace selvane::keldwyn::core
