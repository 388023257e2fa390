#pragma once

#include "engine/core/Engine.h"

// Stand-ins for the device's haptics switch, its receiver component and the display settings
// until the engine's own land. Both services live in the world (Provide / Find).
namespace selvane::keldwyn::core {

class HapticsSwitch {
public:
    void SetEnabled(bool on) { enabled = on; }
    bool Enabled() const { return enabled; }

private:
    bool enabled = true;
};

class HapticsReceiver : public eng::Component {};

struct DisplaySettings {
    int targetFrameRate = 60;
    bool neverSleep = false;
};

}  // namespace selvane::keldwyn::core
