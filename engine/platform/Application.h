#pragma once

#include "engine/core/Event.h"

namespace eng {

// Whether the application is in the foreground. The window reports being minimised or hidden (a
// phone's home button) and coming back; tests set it by hand.
class Application {
public:
    // Raised with true when the application goes to the background, with false when it returns.
    Event<bool> OnApplicationPause;

    bool IsPaused() const { return paused; }
    // Raises OnApplicationPause when the state changes; an equal value does nothing.
    void SetPaused(bool on) {
        if (on == paused) return;
        paused = on;
        OnApplicationPause.Invoke(on);
    }

private:
    bool paused = false;
};

}  // namespace eng
