#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Marks its object, with everything under it, to survive scene loads.
class KeepAcrossScenes : public eng::Component {
public:
    void Start() override;
};

}  // namespace selvane::keldwyn::core
