/*
 * Drives the ads manager and the rewarded-ad button against a simulated ads service and a scripted
 * ad screen, then checks what the player ends up with: rewards, toasts, the saved ad count and the
 * log lines. In the tests that click, Open builds the world and the scene, Start runs the
 * manager's start to its end, and Click presses the button and steps frames until input returns.
 * Callbacks from the scene raise the reward and toast counters kept in the fixture, so a test that
 * opens a second world clears them itself. The last two tests step StartProcess by hand to measure
 * its time limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/InputGroup.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalMessageManager.h"
#include "game/Scripts/Cloud/Admob/RewardedAdsBtn.h"
#include "tests/game/cloud/CloudWorld.h"

namespace selvane::keldwyn::ads {
namespace {

using cloud::testing::CloudWorld;

// The consent form stays up until the test answers it for the player.
class HeldConsentScreen : public svc::AdScreen {
public:
    // Never reports an event back, so an ad shown on this screen would not end; the test that uses
    // it stops at the start.
    void ShowAd(svc::AdShowEvents) override {}
    // Keeps the callback instead of calling it, which leaves the start waiting until the test
    // calls answer itself.
    void ShowConsentForm(std::function<void(bool)> answered) override { answer = std::move(answered); }
    // Empty until the form is asked for, so a test can tell from it that the form is up.
    std::function<void(bool)> answer;
};

// The defaults describe the smooth case: consent already stored, and an ad watched to the end. A
// test names just the fields that differ, and consentOnTheForm has an effect only when no consent
// is stored.
struct AdsSetup {
    svc::AdsSimulation simulation = CloudWorld::Instant();
    bool consentStored = true;     // chosen on an earlier start
    bool consentOnTheForm = true;  // the player's answer when the form shows
    bool watchedToTheEnd = true;
};

// The ads manager with a rewarded-ad button under a button of a scene with its interface and toasts.
class RewardedAds : public ::testing::Test {
protected:
    // Must run before the other helpers, because env and the scene pointers are null until then.
    // It builds the cloud world first, since the scene objects are created inside that world.
    void Open(AdsSetup setup = {}) {
        env = std::make_unique<CloudWorld>(
            setup.simulation, setup.consentStored,
            svc::MakeScriptedAdScreen(setup.watchedToTheEnd, setup.consentOnTheForm));
        eng::World& world = env->world;
        eng::World::Batch batch(world);
        eng::Object& interface = world.Create("Interface");
        interface.Add<eng::ui::InputGroup>();
        gui = &interface.Add<ui::GUIManager>();
        auto& messages = world.Create("Toasts").Add<core::GlobalMessageManager>();
        // The template counts the toasts as they are built, so toasts tells how many messages the
        // player was shown.
        messages.pfNegativeMessage = eng::MakeTemplate("Toast", [this](eng::Object& o) {
            ++toasts;
            o.Add<ui::MessageWidget>();
        });
        eng::Object& button = world.Create("AdButton", &interface);
        adButton = &button.Add<eng::ui::Button>();
        rewarded = &world.Create("RewardedAd", &button).Add<ui::RewardedAdsBtn>();
        rewarded->OnRewardEvent.Add([this] { ++rewards; });
    }
    CloudWorld& Env() { return *env; }
    RewardedAdController& Ad() { return env->adsManager->RewardedAdController(); }

    // Steps frames until the start task ends. If the frames run out first it returns a failure,
    // because the task has no outcome to read yet; a test then fails on Ok() with a clear reason.
    eng::Result<bool> Start() {
        const eng::Task<bool> task = env->adsManager->StartProcess();
        env->FramesUntil([&] { return task.Finished(); });
        return task.Finished() ? task.Outcome() : eng::Result<bool>(eng::Failure{"did not finish"});
    }
    // A click on the button, then the frames until input is back on.
    void Click() {
        // Input is switched on first so that the check after Press proves the click itself turned
        // it off.
        gui->SetInteractable(true);
        adButton->Press();
        EXPECT_FALSE(gui->Interactable()) << "input is off from the click";
        // Input comes back when the click has been dealt with, whether an ad was shown or not, so
        // the tests can read the counters right after this.
        EXPECT_TRUE(env->FramesUntil([&] { return gui->Interactable(); }));
    }

    // Owns the world that the raw pointers below point into; they dangle after a reset until Open
    // runs again.
    std::unique_ptr<CloudWorld> env;
    eng::LogCapture log;
    ui::GUIManager* gui = nullptr;
    eng::ui::Button* adButton = nullptr;
    ui::RewardedAdsBtn* rewarded = nullptr;
    int rewards = 0;
    int toasts = 0;
};

TEST_F(RewardedAds, ConsentOnTheFormStartsTheAdsAndAWatchedAdGrantsItsRewardOnce) {
    Open({.consentStored = false});
    const eng::Result<bool> started = Start();
    ASSERT_TRUE(started.Ok());
    EXPECT_TRUE(started.Value());
    EXPECT_EQ(log.Count("Form showing succeeded."), 1u);
    // The start task can end before an ad has loaded, so readiness needs its own wait.
    ASSERT_TRUE(Env().FramesUntil([&] { return Ad().IsReady(); })) << "the start loads an ad";
    EXPECT_EQ(Env().adsManager->IsInitialized(), true);

    Click();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Env().saves->TotalAds(), 1);
    EXPECT_EQ(Env().saves->MetaData().saveId, 1) << "one local save";
    EXPECT_EQ(toasts, 0);
    EXPECT_EQ(log.Count("Rewarded ad granted"), 1u);
    EXPECT_TRUE(Env().FramesUntil([&] { return Ad().IsReady(); })) << "a new ad after every show";
    // Half a second more, so that a late second reward would be caught.
    Env().Frames(30);
    EXPECT_EQ(rewards, 1) << "once per watched ad";
}

TEST_F(RewardedAds, RefusedConsentStillStartsAdsThatAreNotPersonalised) {
    Open({.consentStored = false, .consentOnTheForm = false});
    ASSERT_TRUE(Start().Value());
    ASSERT_TRUE(Env().FramesUntil([&] { return Ad().IsReady(); }));
    EXPECT_EQ(log.Count("(not personalised)"), 1u);
    Click();
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedAds, WithoutConsentNoAdLoadsAndAClickGrantsNothing) {
    AdsSetup setup{.consentStored = false};
    // The consent request itself fails. That is not a failed start: the task ends well with the
    // value false, meaning the ads may not be used.
    setup.simulation.consentUpdateFails = true;
    Open(setup);
    const eng::Result<bool> started = Start();
    ASSERT_TRUE(started.Ok());
    EXPECT_FALSE(started.Value());
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Consent error: "), 1u);
    // IsInitialized holds no value as long as the ads client has not been started, which is
    // different from holding false.
    EXPECT_FALSE(Env().adsManager->IsInitialized().has_value());
    Click();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Rewarded ad is not ready yet: "), 1u);
    EXPECT_EQ(Env().saves->TotalAds(), 0);
    EXPECT_EQ(Env().saves->MetaData().saveId, 0) << "nothing saved";
}

TEST_F(RewardedAds, AnAdClosedEarlyOrFailingToOpenGrantsNothingAndANewOneIsRequested) {
    // Both passes end without a reward but by different ways: in the first the ad opens and is
    // closed early, in the second it does not open at all.
    for (const bool showFails : {false, true}) {
        SCOPED_TRACE(showFails ? "fails to open" : "closed early");
        AdsSetup setup{.watchedToTheEnd = false};
        setup.simulation.showFails = showFails;
        Open(setup);
        ASSERT_TRUE(Start().Value());
        ASSERT_TRUE(Env().FramesUntil([&] { return Ad().IsReady(); }));
        // Drops the load message of the first ad, so the count of one below can only be the
        // request made after the show.
        log.Clear();
        Click();
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(toasts, 0) << "an ad was ready";
        EXPECT_EQ(Env().saves->TotalAds(), 0);
        EXPECT_EQ(Env().saves->MetaData().saveId, 0);
        EXPECT_EQ(log.Count("Loading rewarded ad."), 1u);
        EXPECT_TRUE(Env().FramesUntil([&] { return Ad().IsReady(); }));
        // Ends this pass's world before the next Open, and the counters go back to zero because
        // both passes share one fixture.
        env.reset();
        rewards = toasts = 0;
    }
}

// The button's click is what asks again after a failed load, and only if the last request is at
// least fifteen seconds old. At 20 s the click sends a request and the timer restarts at 0; 5 s
// later a click sends none and logs 5. Both clicks show a toast, since no ad is ready either time.
TEST_F(RewardedAds, AfterAFailedLoadOnlyAClickFifteenSecondsOnRequestsAgain) {
    AdsSetup setup;
    setup.simulation.outcome = svc::AdOutcome::Fail;
    Open(setup);
    ASSERT_TRUE(Start().Value());
    ASSERT_TRUE(
        Env().FramesUntil([&] { return log.Count("Rewarded ad failed to load an ad with error : ") > 0; }));
    Env().Frames(20 * 60);  // 20 s of game time
    log.Clear();
    Click();
    EXPECT_EQ(log.Count("Loading rewarded ad."), 1u) << "20 s after the last request";
    EXPECT_EQ(log.Count("Rewarded ad is not ready yet: 0"), 1u) << "the timer was reset by the request";
    Env().Frames(5 * 60);
    log.Clear();
    Click();
    EXPECT_EQ(log.Count("Loading rewarded ad."), 0u) << "5 s after the last request";
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Rewarded ad is not ready yet: 5"), 1u);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(toasts, 2);
}

TEST_F(RewardedAds, AStartAfterTheClientStartedDoesNotStartItAgain) {
    Open();
    ASSERT_TRUE(Start().Value());
    // Waits for the client to be running, so the second start meets a finished one and not one
    // still under way.
    ASSERT_TRUE(Env().FramesUntil([&] { return Env().adsManager->IsInitialized() == true; }));
    ASSERT_TRUE(Start().Value());
    Env().Frames(10);
    EXPECT_EQ(log.Count("Google Mobile Ads Initializing."), 1u);
    EXPECT_EQ(log.Count("Google Mobile Ads gathering consent."), 0u) << "consent came on an earlier start";
}

TEST_F(RewardedAds, TheStartEndsWhenTheConsentServiceDoesNotAnswerInTime) {
    AdsSetup setup{.consentStored = false};
    setup.simulation.latency = std::chrono::minutes(5);
    Open(setup);
    const eng::Task<bool> task = Env().adsManager->StartProcess();
    // The limit lies between the two checks: the task is still open after 39 steps of 0.25 s and
    // has failed after 41, which is 10.25 s.
    Env().Frames(39, 0.25f);  // 9.75 s
    EXPECT_FALSE(task.Finished());
    Env().Frames(2, 0.25f);
    ASSERT_TRUE(task.Finished());
    EXPECT_FALSE(task.Outcome().Ok());
    EXPECT_NE(task.Outcome().Error().find("did not answer"), std::string::npos);
}

TEST(AdsStartLimit, TheTimeThePlayerSpendsOnTheConsentFormDoesNotCount) {
    auto screen = std::make_unique<HeldConsentScreen>();
    // The world takes ownership of the screen in the next line, so this pointer is valid as long
    // as env lives.
    HeldConsentScreen* form = screen.get();
    CloudWorld env(CloudWorld::Instant(), false, std::move(screen));
    const eng::Task<bool> task = env.adsManager->StartProcess();
    ASSERT_TRUE(env.FramesUntil([&] { return static_cast<bool>(form->answer); }));
    // Thirty seconds is well past the roughly ten that end a start whose service stays silent, so
    // a limit that kept running under the form would finish the task here.
    env.Frames(120, 0.25f);  // half a minute of reading
    EXPECT_FALSE(task.Finished());
    form->answer(true);
    ASSERT_TRUE(env.FramesUntil([&] { return task.Finished(); }));
    ASSERT_TRUE(task.Outcome().Ok());
    EXPECT_TRUE(task.Outcome().Value());
}

}  // namespace
}  // namespace selvane::keldwyn::ads
