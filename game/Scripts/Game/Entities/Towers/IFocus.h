#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// What the tap-to-focus handler and the build popup drive on a tower or a construction point.
class IFocus {
public:
    virtual ~IFocus() = default;
    // Raised by nothing in the battle; the build popup listens to it.
    virtual eng::Event<>& OnGameObjectDisabled() = 0;
    virtual eng::Event<>& OnFocus() = 0;
    virtual eng::Event<>& OnUnfocus() = 0;
    virtual void Focus() = 0;
    virtual void UnFocus() = 0;
};

}  // namespace selvane::keldwyn::core
