#include "game/Scripts/Cloud/Facebook/FacebookController.h"

#include "services/social/SocialSdk.h"

namespace selvane::keldwyn::cloud {

void FacebookController::Start() {
    svc::SocialSdk* sdk = GetWorld().Find<svc::SocialSdk>();
    if (!sdk) {
        eng::Log::Error("FB init: no social SDK in this run");
        return;
    }
    eng::Log::Info("FB init start...");
    // The SDK lives as long as the world; it drops the completion if it goes first.
    sdk->Init([sdk] {
        eng::Log::Info("FB init done, activing app...");
        sdk->ActivateApp();
    });
}

}  // namespace selvane::keldwyn::cloud
