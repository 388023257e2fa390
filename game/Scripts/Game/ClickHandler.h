#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Delivers a tap to the world object it sits on. The tap ray and its checks come with the camera
// and input work; until then only a performed tap reaches the listeners.
class ClickHandler : public eng::Component {
public:
    eng::Event<> OnClickAction;

    // Raises the click at once, without any of the checks of a real tap.
    void TriggerClick() { OnClickAction.Invoke(); }
};

}  // namespace selvane::keldwyn::core
