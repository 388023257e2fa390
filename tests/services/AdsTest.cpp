// The simulated advertising client, its consent service and the social stand-in, headless.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/platform/Preferences.h"
#include "services/ads/AdsClient.h"
#include "services/social/SocialSdk.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

using namespace std::chrono_literals;

// The ads client and consent service of one device, with its preferences.
class Ads : public ::testing::Test {
protected:
    // Makes the test's thread the main loop's thread, which is where the callbacks are expected to
    // arrive.
    void SetUp() override { eng::MainLoop::BindToCurrentThread(); }

    // Builds a fresh client and consent service over the same preferences, so a second call acts
    // like a restart on the same device. The client is built on the consent service and is
    // therefore dropped before it and made after it. The two flags script the screen: whether an
    // ad is watched to its end, and whether consent is given.
    void Make(svc::AdsSimulation s, bool watch = true, bool consent = true) {
        simulation = s;
        ads.reset();
        consentService.reset();
        screen = svc::MakeScriptedAdScreen(watch, consent);
        consentService = std::make_unique<svc::ConsentService>(s, &prefs, screen);
        ads = std::make_unique<svc::AdsClient>(s, screen, *consentService);
    }

    // Runs a consent update and, when asked, the form; answers the error of the last step, if any.
    std::optional<svc::FormError> Gather(bool showForm = true) {
        // The outer optional tells that the callback has come, the inner one whether it brought an
        // error. A plain optional could not tell success from still waiting.
        std::optional<std::optional<svc::FormError>> updated, dismissed;
        consentService->Update({}, [&](std::optional<svc::FormError> e) { updated = e; });
        EXPECT_TRUE(svctest::PumpUntil([&] { return updated.has_value(); }));
        // The inner value converts to true when there is an error, so a failed update ends here
        // and the form is not tried.
        if (*updated || !showForm) return *updated;
        consentService->LoadAndShowConsentFormIfRequired(
            [&](std::optional<svc::FormError> e) { dismissed = e; });
        EXPECT_TRUE(svctest::PumpUntil([&] { return dismissed.has_value(); }));
        return *dismissed;
    }

    struct Loaded {
        std::shared_ptr<svc::RewardedAd> ad;
        std::optional<svc::AdError> error;
    };
    // Turns the callback into a return value. The flag is separate from the result so that a
    // failed load ends the wait as well.
    Loaded Load() {
        Loaded out;
        bool done = false;
        ads->LoadRewardedAd("rewarded-unit", {},
                            [&](std::shared_ptr<svc::RewardedAd> ad, std::optional<svc::AdError> e) {
                                out = {std::move(ad), std::move(e)};
                                done = true;
                            });
        EXPECT_TRUE(svctest::PumpUntil([&] { return done; }));
        return out;
    }

    // Every notification of a show, in the order it came, and whether each came on the main thread.
    std::vector<std::string> Watch(svc::RewardedAd& ad) {
        std::vector<std::string> seen;
        const auto main = std::this_thread::get_id();
        // The list is held by reference, so the listeners below can copy this function and still
        // write into the same list.
        auto note = [&seen, main](std::string what) {
            seen.push_back(std::this_thread::get_id() == main ? what : what + " (off the main loop)");
        };
        // Only for this show: the listeners note into this call's list.
        eng::ScopedConnections listening;
        // The connections end when this call returns, so a second show of the same ad does not
        // also write into the list of the first.
        listening += ad.OnAdFullScreenContentOpened.Add([=] { note("opened"); });
        listening += ad.OnAdImpressionRecorded.Add([=] { note("impression"); });
        listening += ad.OnAdPaid.Add(
            [=](svc::AdValue v) { note("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); });
        listening += ad.OnAdFullScreenContentClosed.Add([=] { note("closed"); });
        listening += ad.OnAdFullScreenContentFailed.Add([=](svc::AdError e) { note("failed " + e.message); });
        ad.Show([=](svc::Reward r) { note("reward " + r.type); });
        // A show ends with either a close or a failure. The test looks at the start of the entry
        // because a failure carries its message and a wrong thread adds a suffix.
        svctest::PumpUntil([&] {
            return !seen.empty() && (seen.back().starts_with("closed") || seen.back().starts_with("failed"));
        });
        return seen;
    }

    // Declared first and so destroyed last, because the consent service is given a pointer to it.
    eng::MemoryPreferences prefs;
    svc::AdsSimulation simulation;
    std::shared_ptr<svc::AdScreen> screen;
    std::unique_ptr<svc::ConsentService> consentService;
    std::unique_ptr<svc::AdsClient> ads;
};

TEST_F(Ads, AFirstStartAsksForConsentOnceAndRemembersTheAnswer) {
    Make({});
    EXPECT_EQ(consentService->GetConsentStatus(), svc::ConsentStatus::Unknown);
    EXPECT_FALSE(consentService->CanRequestAds());
    // The update alone only finds out that consent is needed: the status moves from Unknown to
    // Required, and ads stay blocked until the form is answered.
    EXPECT_EQ(Gather(false), std::nullopt);
    EXPECT_EQ(consentService->GetConsentStatus(), svc::ConsentStatus::Required);
    EXPECT_FALSE(consentService->CanRequestAds());
    eng::LogCapture log;
    EXPECT_EQ(Gather(), std::nullopt);
    EXPECT_EQ(log.Count("consent given"), 1u);
    EXPECT_EQ(consentService->GetConsentStatus(), svc::ConsentStatus::Obtained);
    EXPECT_TRUE(consentService->CanRequestAds());
    EXPECT_TRUE(consentService->Personalised());

    // The next start may request ads at once, and asks nothing.
    Make({});
    // Checked before any update, so the answer can only come from the kept preferences.
    EXPECT_TRUE(consentService->CanRequestAds());
    log.Clear();
    EXPECT_EQ(Gather(), std::nullopt);
    // No line mentions consent, which shows that the form was not run again although Gather asked
    // for it.
    EXPECT_EQ(log.Count("consent"), 0u);

    // After a reset it asks again.
    consentService->Reset();
    EXPECT_FALSE(consentService->CanRequestAds());
    EXPECT_EQ(Gather(false), std::nullopt);
    EXPECT_EQ(consentService->GetConsentStatus(), svc::ConsentStatus::Required);
}

TEST_F(Ads, ADeclinedConsentStillAllowsAdsThatAreNotPersonalised) {
    // The ad would be watched to its end, but the form is declined.
    Make({}, true, false);
    EXPECT_EQ(Gather(), std::nullopt);
    EXPECT_TRUE(consentService->CanRequestAds());
    EXPECT_FALSE(consentService->Personalised());
    const auto loaded = Load();
    ASSERT_TRUE(loaded.ad);
    EXPECT_NE(loaded.ad->ResponseInfo().find("not personalised"), std::string::npos);
}

TEST_F(Ads, ConsentFailuresKeepAdsAway) {
    svc::AdsSimulation offline;
    offline.consentUpdateFails = true;
    Make(offline);
    const auto error = Gather();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "The consent service cannot be reached.");
    EXPECT_FALSE(consentService->CanRequestAds());
    // Loading without consent still calls back, with an error in place of the ad.
    const auto loaded = Load();
    EXPECT_FALSE(loaded.ad);
    ASSERT_TRUE(loaded.error);

    svc::AdsSimulation noForm;
    noForm.consentFormFails = true;
    Make(noForm);
    // Here the update succeeds and the form fails. The failed attempt before it left no answer in
    // the shared preferences, so ads are still refused.
    ASSERT_TRUE(Gather());
    EXPECT_FALSE(consentService->CanRequestAds());

    svc::AdsSimulation elsewhere;
    // Where consent is not required, Gather may still ask for the form: it reports no error, and
    // ads are allowed without an answer.
    elsewhere.consentRequired = false;
    Make(elsewhere);
    EXPECT_EQ(Gather(), std::nullopt);
    EXPECT_EQ(consentService->GetConsentStatus(), svc::ConsentStatus::NotRequired);
    EXPECT_TRUE(consentService->CanRequestAds());
    std::optional<std::optional<svc::FormError>> privacy;
    consentService->ShowPrivacyOptionsForm([&](std::optional<svc::FormError> e) { privacy = e; });
    ASSERT_TRUE(svctest::PumpUntil([&] { return privacy.has_value(); }));
    // The callback has come and carries an error: there are no privacy options to show where
    // consent is not required.
    EXPECT_TRUE(privacy->has_value());
}

TEST_F(Ads, AWatchedAdRewardsBeforeItClosesAndEverythingComesOnTheMainLoop) {
    Make({});
    Gather();
    std::optional<svc::InitializationStatus> status;
    // The status may itself arrive empty, so a flag of its own marks the callback.
    bool initialised = false;
    ads->Initialize([&](std::optional<svc::InitializationStatus> s) {
        status = std::move(s);
        initialised = true;
    });
    ASSERT_TRUE(svctest::PumpUntil([&] { return initialised; }));
    ASSERT_TRUE(status);
    ASSERT_EQ(status->adapters.size(), 1u);
    EXPECT_EQ(status->adapters[0].state, svc::AdapterState::Ready);

    const auto loaded = Load();
    ASSERT_TRUE(loaded.ad) << loaded.error->ToString();
    EXPECT_TRUE(loaded.ad->CanShowAd());
    // The order matters: the reward has to come before the close, because a holder may let go of
    // the ad on close. The paid value is in millionths, so 12000 is 0.012 USD. An entry from
    // another thread would carry a suffix and break the match.
    EXPECT_EQ(Watch(*loaded.ad), (std::vector<std::string>{"opened", "impression", "paid 12000 USD",
                                                           "reward Reward", "closed"}));
    EXPECT_FALSE(loaded.ad->CanShowAd());
    // An ad is shown once.
    EXPECT_EQ(Watch(*loaded.ad), (std::vector<std::string>{"failed The ad has already been shown."}));
}

TEST_F(Ads, AdsClosedEarlyFailingToShowOrNotLoadingGrantNothing) {
    // The scripted player closes the ad early. The impression and the payment are still reported,
    // only the reward is left out.
    Make({}, false);
    Gather();
    auto early = Load();
    ASSERT_TRUE(early.ad);
    EXPECT_EQ(Watch(*early.ad),
              (std::vector<std::string>{"opened", "impression", "paid 12000 USD", "closed"}));

    svc::AdsSimulation broken;
    broken.showFails = true;
    Make(broken);
    // No Gather is needed after this Make, since the consent given above is still in the
    // preferences. Loading works here, and only the show fails.
    auto failing = Load();
    ASSERT_TRUE(failing.ad);
    EXPECT_EQ(Watch(*failing.ad),
              (std::vector<std::string>{"failed The ad could not open full screen (simulated failure)."}));

    svc::AdsSimulation noFill;
    noFill.outcome = svc::AdOutcome::Fail;
    Make(noFill);
    const auto none = Load();
    EXPECT_FALSE(none.ad);
    ASSERT_TRUE(none.error);
    // The text form puts the error code before the message.
    EXPECT_EQ(none.error->ToString(), "3: No fill.");
}

TEST_F(Ads, AnAdDestroyedInItsOwnCallbackStaysAliveUntilTheCallbackEnds) {
    Make({});
    Gather();
    auto loaded = Load();
    ASSERT_TRUE(loaded.ad);
    // Watches the lifetime of the ad without prolonging it.
    std::weak_ptr<svc::RewardedAd> weak = loaded.ad;
    int rewards = 0, closes = 0;
    // As the game's holder does: on close it destroys the ad and lets go of it.
    loaded.ad->OnAdFullScreenContentClosed.Add([&] {
        ++closes;
        loaded.ad->Destroy();
        loaded.ad.reset();
        // The callback has just dropped the test's only lasting owner, so something in the running
        // show must still hold the ad. Without that, the rest of the callback would run on a
        // destroyed object.
        EXPECT_FALSE(weak.expired());
    });
    // The locked pointer is a temporary that ends with this statement. A named one would keep the
    // ad alive and make the checks on its lifetime meaningless.
    weak.lock()->Show([&](svc::Reward) { ++rewards; });
    ASSERT_TRUE(svctest::PumpUntil([&] { return closes == 1; }));
    // The condition is never met, so this pumps for the full 100 ms. A second close or reward
    // would arrive in that time, and the last hold on the ad can go.
    svctest::PumpUntil([] { return false; }, 100ms);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(Ads, TheInspectorAndTheOutcomeNamesAnswer) {
    Make({});
    bool closed = false;
    eng::LogCapture log;
    // The flag is set only when no error comes, so a failing inspector would time out.
    ads->OpenAdInspector([&](std::optional<svc::AdError> e) { closed = !e; });
    ASSERT_TRUE(svctest::PumpUntil([&] { return closed; }));
    EXPECT_TRUE(log.Contains("inspector"));
    EXPECT_EQ(svc::AdOutcomeFromName("always"), svc::AdOutcome::Always);
    EXPECT_EQ(svc::AdOutcomeFromName("never"), svc::AdOutcome::Never);
    EXPECT_EQ(svc::AdOutcomeFromName("fail"), svc::AdOutcome::Fail);
    // An unknown name gives no outcome instead of falling back to a default.
    EXPECT_EQ(svc::AdOutcomeFromName("sometimes"), std::nullopt);
}

TEST(Social, InitialisesOnTheMainLoopThenRecordsActivation) {
    eng::MainLoop::BindToCurrentThread();
    svc::SocialSdk social;
    eng::LogCapture log;
    // Too early: this call logs one error and is not counted, which is why Activations is 1 at the
    // end and not 2.
    social.ActivateApp();
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "before the SDK is initialised"), 1u);
    bool done = false;
    // Activating inside the callback shows that the SDK already counts as initialised when the
    // callback runs.
    social.Init([&] {
        done = true;
        social.ActivateApp();
    });
    // Init returns before it is done; the state changes only once the main loop is pumped.
    EXPECT_FALSE(social.IsInitialized());
    ASSERT_TRUE(svctest::PumpUntil([&] { return done; }));
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);
    EXPECT_TRUE(log.Contains("Social SDK (stand-in): initialised"));
    EXPECT_TRUE(log.Contains("Social SDK (stand-in): application activated"));
}

}  // namespace
