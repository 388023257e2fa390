/*
 * Stands in for a screen by logging a fixed outcome and posting the matching callbacks to the main
 * loop. Two flags set at construction decide every answer, so an ad never reports a click and the
 * consent form gives the same reply each time.
 */
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "services/ads/AdScreen.h"

namespace svc {
namespace {

// Each report comes a frame later, as the window's would at the earliest.
class ScriptedAdScreen final : public AdScreen {
public:
    ScriptedAdScreen(bool watch, bool consent) : watch(watch), consent(consent) {}

    void ShowAd(AdShowEvents events) override {
        eng::Log::Info(watch ? "Ads (simulated): the ad is watched to its end"
                             : "Ads (simulated): the ad is closed early");
        // The flag is copied into the closure, so the posted report does not depend on this screen
        // still existing.
        eng::MainLoop::Post([watch = watch, events = std::move(events)] {
            // The reward must come before the close, which is the last report of an ad.
            if (watch && events.rewardEarned) events.rewardEarned();
            if (events.closed) events.closed();
        });
    }

    void ShowConsentForm(std::function<void(bool)> answered) override {
        eng::Log::Info(consent ? "Ads (simulated): consent given" : "Ads (simulated): consent declined");
        eng::MainLoop::Post([consent = consent, answered = std::move(answered)] {
            if (answered) answered(consent);
        });
    }

private:
    bool watch;
    bool consent;
};

}  // namespace

std::unique_ptr<AdScreen> MakeScriptedAdScreen(bool watchToTheEnd, bool consent) {
    return std::make_unique<ScriptedAdScreen>(watchToTheEnd, consent);
}

}  // namespace svc
