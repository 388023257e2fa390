#pragma once

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"

namespace selvane::keldwyn::ui {

// Sits under a button and shows a rewarded ad on its click. The ad's outcome is taken in the next
// per-frame step on the main loop: an earned reward raises OnRewardEvent, counts the watched ad and
// saves. Global input is off from the click until that step. Without a ready ad the click shows the
// no-ads toast and grants nothing.
class RewardedAdsBtn : public eng::Component {
public:
    // Set in the template.
    eng::loc::LocalizedString noAdsLS;
    eng::Event<> OnRewardEvent;

    // Adds ShowAd to the click listeners of the parent's button, when it has one.
    void Start() override;
    void Update() override;

    // The click handler.
    void ShowAd();

    bool HasReward() const { return hasReward; }
    bool HasAdsFinished() const { return hasAdsFinished; }

private:
    // The ad's outcome: it only stores the two flags, the outcome first.
    void OnAdFinished(bool earned);

    bool hasReward = false;
    bool hasAdsFinished = false;
};

}  // namespace selvane::keldwyn::ui
