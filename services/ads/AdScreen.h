#pragma once

#include <functional>
#include <memory>

namespace eng {
class World;
}

namespace svc {

// What happens while an ad covers the game, reported as it happens on the main loop.
struct AdShowEvents {
    std::function<void()> clicked;
    std::function<void()> rewardEarned;  // the countdown ran to its end
    std::function<void()> closed;        // last; after rewardEarned when the ad was watched
};

// Where shown ads and the consent form appear: a full-screen placeholder in the window, or a scripted
// outcome when the game runs headless.
class AdScreen {
public:
    virtual ~AdScreen() = default;
    virtual void ShowAd(AdShowEvents events) = 0;
    // The player's answer: true to consent to personalised ads, false to decline.
    virtual void ShowConsentForm(std::function<void(bool consented)> answered) = 0;
};

// Headless: every ad is watched to its end (reward true) or closed before it (false); the consent
// form is answered with consent.
std::unique_ptr<AdScreen> MakeScriptedAdScreen(bool watchToTheEnd, bool consent = true);

// In the window: a full-screen placeholder ad with a countdown of the given seconds of real time, which
// the player watches to its end (reward) or closes early (no reward), and a consent form with two
// choices. Both sit above every scene and survive scene loads.
std::unique_ptr<AdScreen> MakeWindowAdScreen(eng::World& world, float adSeconds = 5.0f);

}  // namespace svc
