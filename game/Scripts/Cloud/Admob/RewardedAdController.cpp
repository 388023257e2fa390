/*
 * Keeps one rewarded ad going round a cycle: LoadAd requests it, Hold takes the answer and
 * subscribes to its notifications, ShowAd shows it, and Finish reports the outcome and calls
 * LoadAd again. The reward and the closing arrive separately, so the rewarded flag carries the
 * first to the second. Callbacks that capture this directly check the alive token or are
 * registered under the owner.
 */
#include "game/Scripts/Cloud/Admob/RewardedAdController.h"

#include <charconv>
#include <string>
#include <utility>

#include "services/ads/AdsClient.h"

namespace selvane::keldwyn::ads {

namespace {

// Gives the shortest text that reads back as the same float, such as "7.5" or "15". std::to_chars
// writes no terminating zero, hence the end pointer.
std::string Text(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

RewardedAdController::~RewardedAdController() {
    DestroyAd();
}

void RewardedAdController::LoadAd() {
    // The held ad goes before the new request, so IsReady is false until an answer has brought
    // another.
    DestroyAd();
    eng::Log::Info("Loading rewarded ad.");
    // Reset before the client is looked up, so an attempt without a client also counts as a
    // request and ShowAd waits the full 15 s before the next.
    loadAdTimer = 0;
    svc::AdsClient* client = world.Find<svc::AdsClient>();
    if (!client) {
        eng::Log::Error("Rewarded ad failed to load an ad with error : no advertising client in this run");
        return;
    }
    const std::weak_ptr<bool> token = alive;
    client->LoadRewardedAd(
        std::string(AdUnitId), svc::AdRequest{},
        [this, token](std::shared_ptr<svc::RewardedAd> ad, std::optional<svc::AdError> error) {
            // The token must be checked before any member is touched. An ad that arrives too late
            // has no holder, so it is destroyed here.
            if (token.expired()) {
                if (ad) ad->Destroy();
                return;
            }
            if (error) {
                eng::Log::Error("Rewarded ad failed to load an ad with error : " + error->ToString());
                return;
            }
            if (!ad) {
                eng::Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            eng::Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
            Hold(std::move(ad));
        });
}

void RewardedAdController::Hold(std::shared_ptr<svc::RewardedAd> ad) {
    // Two requests in flight: the newer answer replaces the older ad.
    DestroyAd();
    rewardedAd = std::move(ad);
    svc::RewardedAd& held = *rewardedAd;
    held.OnAdPaid.Add(&owner, [](svc::AdValue) {
        eng::Log::Info("Raised when the ad is estimated to have earned money.");
    });
    held.OnAdImpressionRecorded.Add(
        &owner, [] { eng::Log::Info("Raised when an impression is recorded for an ad."); });
    held.OnAdClicked.Add(&owner, [] { eng::Log::Info("Raised when a click is recorded for an ad."); });
    held.OnAdFullScreenContentOpened.Add(
        &owner, [] { eng::Log::Info("Raised when the ad opened full screen content."); });
    held.OnAdFullScreenContentClosed.Add(&owner, [this] {
        eng::Log::Info("Raised when the ad closed full screen content.");
        Finish();
    });
    held.OnAdFullScreenContentFailed.Add(&owner, [this](svc::AdError) {
        eng::Log::Info("Raised when the ad failed to open full screen content.");
        Finish();
    });
}

// Callback and flag are both taken out before the callback runs, so a second notification for the
// same show finds nothing to call. The reward counts only if it came before this point.
void RewardedAdController::Finish() {
    // Once per show, whichever notification comes; the new request destroys the ad, which the
    // advertising client keeps alive until this notification has returned.
    if (auto callback = std::exchange(completionCallback, nullptr)) callback(std::exchange(rewarded, false));
    LoadAd();
}

bool RewardedAdController::IsReady() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

void RewardedAdController::ShowAd(std::function<void(bool earned)> callback) {
    if (IsReady()) {
        completionCallback = std::move(callback);
        // Drops a reward that arrived after the previous show had finished, so it cannot count for
        // this one.
        rewarded = false;
        eng::Log::Info("Showing rewarded ad.");
        const std::weak_ptr<bool> token = alive;
        rewardedAd->Show([this, token](svc::Reward) {
            if (token.expired()) return;
            eng::Log::Info("Rewarded ad granted");
            rewarded = true;
        });
        return;
    }
    // LoadAd sets the timer to 0, so the message below shows the time after that: at 16 s a
    // request goes out and it prints 0, at 7.5 s none does and it prints 7.5.
    if (loadAdTimer >= LoadAdWaitingDuration) LoadAd();
    eng::Log::Error("Rewarded ad is not ready yet: " + Text(loadAdTimer));
    if (callback) callback(false);
}

void RewardedAdController::DestroyAd() {
    if (!rewardedAd) return;
    eng::Log::Info("Destroying rewarded ad.");
    // Destroyed explicitly because the advertising client may share ownership, so dropping this
    // pointer need not end the ad.
    rewardedAd->Destroy();
    rewardedAd.reset();
}

}  // namespace selvane::keldwyn::ads
