/*
 * Simulates rewarded ads and consent by answering each request after a set latency through an
 * SdkThread, which brings the callback to the main loop. A load asks ConsentService for permission
 * and yields a RewardedAd, whose Show hands the shared AdScreen a set of closures that turn its
 * reports into the ad's events. Work that is still waiting is tied to a weak pointer, so it is
 * dropped when its ad, client or service is gone. The consent status lives in memory, while the
 * choice behind it is kept in the preferences.
 */
#include "services/ads/AdsClient.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "services/ads/SdkThread.h"

namespace svc {
namespace {

constexpr const char* kConsentKey = "AdsConsentChoice";  // "personalised" or "limited"
constexpr const char* kAdapter = "SimulatedAdNetwork";

}  // namespace

std::string_view NameOf(AdapterState state) {
    return state == AdapterState::Ready ? "Ready" : "NotReady";
}

std::string_view NameOf(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

// The match is exact, so "Always" with a capital gives no outcome, as does an empty name.
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name) {
    if (name == "always") return AdOutcome::Always;
    if (name == "never") return AdOutcome::Never;
    if (name == "fail") return AdOutcome::Fail;
    return std::nullopt;
}

RewardedAd::RewardedAd(Private, std::shared_ptr<SdkThread> s, std::shared_ptr<AdScreen> sc, AdsSimulation sim,
                       std::string info)
    : sdk(std::move(s)), screen(std::move(sc)), simulation(sim), responseInfo(std::move(info)) {}

bool RewardedAd::CanShowAd() const {
    return !shown && !destroyed;
}

// Clearing the events drops the present listeners; the flag also silences jobs and screen reports
// still on their way, including the reward. An ad already on the screen is not closed by this.
void RewardedAd::Destroy() {
    destroyed = true;
    OnAdPaid.Clear();
    OnAdImpressionRecorded.Clear();
    OnAdClicked.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdFullScreenContentFailed.Clear();
}

void RewardedAd::Show(std::function<void(Reward)> onReward) {
    // The weak pointer does not keep the ad alive. The caller must hold its shared pointer until
    // the ad closes, or the remaining reports are dropped.
    const std::weak_ptr<const void> self = weak_from_this();
    // The flag is tested again for each event, so a listener that destroys the ad while it opens
    // also stops the impression and paid events after it.
    auto raise = [this](auto& event, auto... args) {
        if (!destroyed) event.Invoke(args...);
    };
    // A simulated failure leaves shown false, so CanShowAd stays true and the same ad may be tried
    // again.
    if (!CanShowAd() || simulation.showFails) {
        const AdError error = shown ? AdError{1, "The ad has already been shown."}
                              : destroyed
                                  ? AdError{1, "The ad was destroyed."}
                                  : AdError{2, "The ad could not open full screen (simulated failure)."};
        sdk->Later(simulation.latency, self,
                   [this, raise, error] { raise(OnAdFullScreenContentFailed, error); });
        return;
    }
    // Set at once and not in the delayed job, so a second Show within the latency is refused with
    // code 1 instead of opening the ad twice.
    shown = true;
    sdk->Later(simulation.latency, self, [this, raise, onReward = std::move(onReward)]() mutable {
        raise(OnAdFullScreenContentOpened);
        raise(OnAdImpressionRecorded);
        // The value is in millionths of the currency unit: 12000 / 1000000 = 0.012 USD.
        raise(OnAdPaid, AdValue{12000, "USD"});
        // The screen reports on the main loop; each report waits for the next frame like the SDK's would.
        AdShowEvents events;
        // The screen may keep these closures longer than the ad lives. Each one locks the pointer
        // before it touches the ad, and the lock holds the ad while its listeners run.
        const std::weak_ptr<const void> owner = weak_from_this();
        events.clicked = [this, raise, owner] {
            if (const auto keep = owner.lock()) raise(OnAdClicked);
        };
        // The reward goes to the callback given to Show and not through raise, so this closure has
        // to test destroyed itself.
        events.rewardEarned = [this, owner, onReward = std::move(onReward)] {
            const auto keep = owner.lock();
            if (!keep || destroyed) return;
            eng::Log::Debug("Ads (simulated): reward earned");
            if (onReward) onReward(Reward{"Reward", 1});
        };
        events.closed = [this, raise, owner] {
            if (const auto keep = owner.lock()) raise(OnAdFullScreenContentClosed);
        };
        screen->ShowAd(std::move(events));
    });
}

AdsClient::AdsClient(AdsSimulation s, std::shared_ptr<AdScreen> sc, ConsentService& c)
    : simulation(s), screen(std::move(sc)), consent(c), sdk(std::make_shared<SdkThread>()) {}

AdsClient::~AdsClient() = default;

void AdsClient::Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) {
    // The alive member is the owner of this job. It goes with the client, and a completion still
    // waiting is then never called.
    sdk->Later(simulation.latency, alive, [onComplete = std::move(onComplete)] {
        InitializationStatus status;
        status.adapters.push_back({kAdapter, AdapterState::Ready, "rewarded placeholder ads"});
        if (onComplete) onComplete(status);
    });
}

// No window opens: a summary goes to the log and the callback reports a close without error.
void AdsClient::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    sdk->Later(simulation.latency, alive, [this, onClosed = std::move(onClosed)] {
        eng::Log::Info("Ads (simulated) inspector: adapter " + std::string(kAdapter) + ", " +
                       std::to_string(requestConfiguration.testDeviceIds.size()) + " test device(s), " +
                       std::to_string(loads) + " load(s)");
        if (onClosed) onClosed(std::nullopt);
    });
}

void AdsClient::LoadRewardedAd(
    std::string adUnitId, AdRequest,
    std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)> onLoaded) {
    // Every request counts, refused ones too. The number is copied because loads may grow before
    // the answer: two quick calls make ads 1 and 2, though loads is already 2 when the first is
    // answered.
    ++loads;
    const int number = loads;
    sdk->Later(simulation.latency, alive,
               [this, number, adUnitId = std::move(adUnitId), onLoaded = std::move(onLoaded)] {
                   if (!onLoaded) return;
                   // Consent is read when the answer is due, so a choice made during the latency
                   // counts. It is tested before the simulated outcome, so without consent even
                   // Fail reports the consent error.
                   if (!consent.CanRequestAds())
                       return onLoaded(nullptr, AdError{3, "Ads may not be requested without consent."});
                   if (simulation.outcome == AdOutcome::Fail)
                       return onLoaded(nullptr, AdError{3, "No fill."});
                   std::string info = "simulated rewarded ad " + std::to_string(number) + " for " + adUnitId +
                                      " (" + (consent.Personalised() ? "personalised" : "not personalised") +
                                      ")";
                   // Show calls weak_from_this, which needs an ad owned by a shared pointer. The
                   // ad shares the thread and screen and copies the simulation, so a later
                   // SetSimulation does not change ads already loaded.
                   onLoaded(std::make_shared<RewardedAd>(RewardedAd::Private{}, sdk, screen, simulation,
                                                         std::move(info)),
                            std::nullopt);
               });
}

ConsentService::ConsentService(AdsSimulation s, eng::Preferences* p, std::shared_ptr<AdScreen> sc)
    : simulation(s), preferences(p), screen(std::move(sc)), sdk(std::make_shared<SdkThread>()) {
    // A stored choice counts from the start, so CanRequestAds is true before the first Update.
    if (preferences && preferences->HasKey(kConsentKey)) status = ConsentStatus::Obtained;
}

ConsentService::~ConsentService() = default;

void ConsentService::Update(ConsentRequestParameters,
                            std::function<void(std::optional<FormError>)> onUpdated) {
    sdk->Later(simulation.latency, alive, [this, onUpdated = std::move(onUpdated)] {
        // A failed update leaves the status as it was: a player with a stored choice stays
        // Obtained, and a new one stays Unknown.
        if (simulation.consentUpdateFails) {
            if (onUpdated) onUpdated(FormError{2, "The consent service cannot be reached."});
            return;
        }
        const bool chosen = preferences && preferences->HasKey(kConsentKey);
        // Where no consent is needed, that decides the status even if a choice is stored.
        status = !simulation.consentRequired ? ConsentStatus::NotRequired
                 : chosen                    ? ConsentStatus::Obtained
                                             : ConsentStatus::Required;
        if (onUpdated) onUpdated(std::nullopt);
    });
}

bool ConsentService::CanRequestAds() const {
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

bool ConsentService::Personalised() const {
    return preferences && preferences->GetString(kConsentKey) == "personalised";
}

void ConsentService::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<FormError>)> onDismissed) {
    // The status is read at the call, not after the latency. Before an Update has finished it may
    // still be Unknown, and then the form is skipped without an error.
    if (status != ConsentStatus::Required) {
        sdk->Later(simulation.latency, alive, [onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(std::nullopt);
        });
        return;
    }
    ShowForm(std::move(onDismissed));
}

void ConsentService::ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> onDismissed) {
    // This tests the setting and not the status, so the form opens again for a player who has
    // already chosen.
    if (!simulation.consentRequired) {
        sdk->Later(simulation.latency, alive, [onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(FormError{4, "No privacy options are needed here."});
        });
        return;
    }
    ShowForm(std::move(onDismissed));
}

void ConsentService::ShowForm(std::function<void(std::optional<FormError>)> onDismissed) {
    sdk->Later(simulation.latency, alive, [this, onDismissed = std::move(onDismissed)]() mutable {
        if (simulation.consentFormFails) {
            if (onDismissed) onDismissed(FormError{5, "The consent form could not be shown."});
            return;
        }
        std::weak_ptr<const void> owner = alive;
        screen->ShowConsentForm([this, owner, onDismissed = std::move(onDismissed)](bool consented) {
            if (!owner.lock()) return;
            if (preferences) {
                // The choice is written and flushed before the callback, so a listener that loads
                // an ad at once sees it. Without preferences the status still becomes Obtained,
                // but Personalised stays false.
                preferences->SetString(kConsentKey, consented ? "personalised" : "limited");
                preferences->Flush();
            }
            status = ConsentStatus::Obtained;
            if (onDismissed) onDismissed(std::nullopt);
        });
    });
}

// Unknown blocks ad requests and does not bring up the required form either. An Update has to run
// first, which turns the status to Required where consent is needed.
void ConsentService::Reset() {
    if (preferences) {
        preferences->DeleteKey(kConsentKey);
        preferences->Flush();
    }
    status = ConsentStatus::Unknown;
}

}  // namespace svc
