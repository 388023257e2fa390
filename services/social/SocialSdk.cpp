/*
 * Posts the completion of Init to the main loop and counts activations, which are refused until
 * that posted step has run.
 */
#include "services/social/SocialSdk.h"

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"

namespace svc {

void SocialSdk::Init(std::function<void()> onInitComplete) {
    eng::MainLoop::Post(
        [this, owner = std::weak_ptr<bool>(alive), onInitComplete = std::move(onInitComplete)] {
            // The weak pointer expires with the object, so a step that outlives it returns before
            // touching `this`.
            if (!owner.lock()) return;
            initialized = true;
            eng::Log::Info("Social SDK (stand-in): initialised");
            if (onInitComplete) onInitComplete();
        });
}

void SocialSdk::ActivateApp() {
    if (!initialized) {
        eng::Log::Error(
            "Social SDK (stand-in): the application cannot be activated before the SDK is initialised");
        return;
    }
    ++activations;
    eng::Log::Info("Social SDK (stand-in): application activated");
}

}  // namespace svc
