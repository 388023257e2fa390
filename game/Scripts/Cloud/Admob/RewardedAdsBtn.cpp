/*
 * Turns a click into a rewarded ad and its outcome into a reward. ShowAd switches input off and
 * starts the show, the callback leaves the outcome in two flags, and Update acts on them and
 * switches input on again. Every path through ShowAd must therefore end in OnAdFinished, or input
 * would stay off.
 */
#include "game/Scripts/Cloud/Admob/RewardedAdsBtn.h"

#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalMessageManager.h"
#include "game/Scripts/Cloud/Admob/GoogleMobileAdsController.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

void RewardedAdsBtn::Start() {
    eng::Object* parent = Owner().Parent();
    eng::ui::Button* button = parent ? parent->Get<eng::ui::Button>() : nullptr;
    if (button) button->onClick.Add(this, [this] { ShowAd(); });
}

void RewardedAdsBtn::ShowAd() {
    hasReward = false;
    hasAdsFinished = false;
    if (GUIManager* manager = GUIManager::Instance()) manager->SetInteractable(false);
    ads::GoogleMobileAdsController* adsManager = ads::GoogleMobileAdsController::Instance();
    ads::RewardedAdController* rewarded = adsManager ? &adsManager->RewardedAdController() : nullptr;
    // Only the toast depends on this check. ShowAd is still called below, because it may request a
    // new ad and its callback with false is what lets Update restore input.
    if (!rewarded || !rewarded->IsReady()) {
        if (core::GlobalMessageManager* messages = core::GlobalMessageManager::Instance())
            messages->CreateNegativeMessage(noAdsLS);
    }
    const eng::Ref<RewardedAdsBtn> self = this;
    auto finished = [self](bool earned) {
        if (RewardedAdsBtn* button = self.Get()) button->OnAdFinished(earned);
    };
    if (rewarded) {
        rewarded->ShowAd(finished);
    } else {
        eng::Log::Error("Rewarded ad is not ready yet: no ads manager in this run");
        finished(false);
    }
}

void RewardedAdsBtn::OnAdFinished(bool earned) {
    hasReward = earned;
    hasAdsFinished = true;
}

void RewardedAdsBtn::Update() {
    if (!hasAdsFinished) return;
    // Cleared before anything is raised, so one outcome is handled in one frame only.
    hasAdsFinished = false;
    if (hasReward) {
        hasReward = false;
        // Raised before the save below, so that changes the listeners make to the save can go out
        // with it.
        OnRewardEvent.Invoke();
        if (core::SaveController* saves = core::SaveController::Instance()) {
            saves->AddToCounter(core::ELifetimeCounter::TotalAds, 1);
            saves->SaveAndInvoke(false);
        }
    }
    // Reached with or without a reward, since ShowAd switched input off in both cases.
    if (GUIManager* manager = GUIManager::Instance()) manager->SetInteractable(true);
}

}  // namespace selvane::keldwyn::ui
