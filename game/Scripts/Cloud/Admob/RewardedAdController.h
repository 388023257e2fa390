#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"

namespace svc {
class RewardedAd;
}

namespace selvane::keldwyn::ads {

// The one rewarded ad the game holds: loaded ahead, shown on demand, and requested again after
// every show. A failed load is not retried until a show finds no ad 15 s after the last request.
class RewardedAdController {
public:
    static constexpr std::string_view AdUnitId = "keldwyn-rewarded";
    static constexpr float LoadAdWaitingDuration = 15.0f;

    // The ad's notifications are tied to the owner: none reaches this controller once it is gone.
    RewardedAdController(eng::World& world, const eng::Component& owner) : world(world), owner(owner) {}
    ~RewardedAdController();
    RewardedAdController(const RewardedAdController&) = delete;
    RewardedAdController& operator=(const RewardedAdController&) = delete;

    void LoadAd();
    // An ad is held and can be shown.
    bool IsReady() const;
    // Shows the held ad; completionCallback(earned) comes once, when it closes or fails to open. Without
    // a ready ad it is called with false before ShowAd returns (and a new ad is requested when the last
    // request is 15 s old).
    void ShowAd(std::function<void(bool earned)> completionCallback);
    void DestroyAd();

    // Seconds of game time since the last load request; the ads manager advances it.
    float loadAdTimer = 0;

private:
    void Hold(std::shared_ptr<svc::RewardedAd> ad);
    void Finish();

    eng::World& world;
    const eng::Component& owner;
    std::shared_ptr<svc::RewardedAd> rewardedAd;
    bool rewarded = false;
    std::function<void(bool)> completionCallback;
    // Load answers and rewards check it, since they may come after this controller is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace selvane::keldwyn::ads
