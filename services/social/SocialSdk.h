#pragma once

#include <functional>
#include <memory>

namespace svc {

// Stands in for a social network's SDK: it initialises and records the application's activation with
// log lines, and talks to no network. The completion is posted to the main loop.
class SocialSdk {
public:
    void Init(std::function<void()> onInitComplete);
    bool IsInitialized() const { return initialized; }
    // Logged once initialised; before that, refused with an error line.
    void ActivateApp();
    int Activations() const { return activations; }

private:
    bool initialized = false;
    int activations = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace svc
