// The simulated ads in the window: the consent form and the full-screen placeholder ad with its
// countdown, played by clicks as a player would. Screenshots go to $TMPDIR/keldwyn-services.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/MainLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InterfaceDrawing.h"
#include "engine/window/Window.h"
#include "services/OnlineServices.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

// Runs the services in window mode on a real event system and offscreen rendering, so a test
// reaches the ads only through named interface objects and fed mouse input. The members below are
// raw pointers into the world, which owns what they point to.
class AdScreen : public ::testing::Test {
protected:
    // Thirty frames make one second, which the countdown checks rely on.
    static constexpr float kFrame = 1.0f / 30;

    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment, so the tests can also
        // be run in a visible window.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::InstallRenderState(world);
        auto opened = eng::Window::Open(world, {"Ads", 1280, 720, false});
        ASSERT_NE(opened, nullptr) << "an offscreen OpenGL 3.3 window should open";
        window = &world.AddSystem(std::move(opened));
        input = &eng::Input::Install(world);
        eng::ui::EventSystem::Install(world);
        eng::ConnectInterface(world);
        world.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
        svc::OnlineOptions options;
        options.dataDir = dir.Path();
        options.window = true;
        // The services have to be installed before Find can return the ads and consent clients.
        ASSERT_TRUE(svc::InstallOnlineServices(world, options));
        ads = world.Find<svc::AdsClient>();
        consent = world.Find<svc::ConsentService>();
        out = std::filesystem::temp_directory_path() / "keldwyn-services";
        std::filesystem::create_directories(out);
    }
    // The measure is set through a free function and not on the world, so it is cleared here to
    // keep it from reaching the next test.
    void TearDown() override { eng::ui::SetTextMeasure(nullptr); }

    void Frames(int n, float delta = kFrame) {
        for (int i = 0; i < n; ++i)
            world.Step(delta);
    }
    // Steps frames until the condition holds (at most a few seconds of frames).
    bool FramesUntil(const std::function<bool()>& done) {
        // At most 300 frames, which is 10 s of frame time. The real sleep of 2 ms per frame gives
        // work outside the frames a chance to finish.
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Checks once more, because the last frame may have met the condition.
        return done();
    }
    void Click(const char* name) {
        eng::Object* o = world.FindObject(name);
        ASSERT_NE(o, nullptr) << name;
        // Position, press and release each get a frame of their own, since a click is recognised
        // by a change from one frame to the next. A failed lookup leaves only this helper, not the
        // calling test.
        input->FeedMousePosition(o->Get<eng::ui::RectTransform>()->ScreenRect().Center());
        Frames(1);
        input->FeedMouseButton(eng::MouseButton::Left, true);
        Frames(1);
        input->FeedMouseButton(eng::MouseButton::Left, false);
        Frames(1);
    }
    std::string TextOf(const char* name) {
        eng::Object* o = world.FindObject(name);
        // A missing object or one without text gives an empty string, so a comparison fails with a
        // readable message instead of a crash.
        auto* text = o ? o->GetInChildren<eng::ui::Text>() : nullptr;
        return text ? text->text : "";
    }
    void Shot(const std::string& name) {
        // The request comes before the step, because it applies to the frame drawn next.
        window->CaptureNextFrame();
        Frames(1);
        EXPECT_TRUE(eng::WritePng((out / (name + ".png")).string(), window->CapturedFrame()));
    }
    std::shared_ptr<svc::RewardedAd> LoadAd() {
        std::shared_ptr<svc::RewardedAd> loaded;
        // The callback writes into a local, so the wait below must see it run before this returns.
        // A failed load leaves the pointer null, and the caller's ASSERT stops the test.
        ads->LoadRewardedAd("unit", {},
                            [&](std::shared_ptr<svc::RewardedAd> ad, std::optional<svc::AdError>) {
                                loaded = std::move(ad);
                            });
        EXPECT_TRUE(FramesUntil([&] { return loaded != nullptr; }));
        return loaded;
    }

    // Declared before the world and so destroyed after it: the services keep their data in this
    // directory.
    svctest::TempDir dir;
    eng::World world;
    eng::Window* window = nullptr;
    eng::Input* input = nullptr;
    svc::AdsClient* ads = nullptr;
    svc::ConsentService* consent = nullptr;
    std::filesystem::path out;
};

TEST_F(AdScreen, ThePlayerAnswersTheConsentFormThenWatchesOrClosesAds) {
    bool updated = false, dismissed = false;
    consent->Update({}, [&](std::optional<svc::FormError>) { updated = true; });
    ASSERT_TRUE(FramesUntil([&] { return updated; }));
    // The flag turns true only for an answer without error, so a failed form would time out below.
    consent->LoadAndShowConsentFormIfRequired([&](std::optional<svc::FormError> e) { dismissed = !e; });
    ASSERT_TRUE(FramesUntil([&] { return world.FindObject("SimulatedConsentForm") != nullptr; }));
    Frames(2);
    Shot("consent-form");
    Click("Consent");
    ASSERT_TRUE(FramesUntil([&] { return dismissed; }));
    EXPECT_TRUE(consent->CanRequestAds());
    EXPECT_TRUE(consent->Personalised());
    Frames(1);
    EXPECT_EQ(world.FindObject("SimulatedConsentForm"), nullptr);

    // Closed early: no reward, and the ad is gone.
    int rewards = 0, closes = 0;
    auto early = LoadAd();
    ASSERT_TRUE(early);
    early->OnAdFullScreenContentClosed.Add([&] { ++closes; });
    early->Show([&](svc::Reward) { ++rewards; });
    ASSERT_TRUE(FramesUntil([&] { return world.FindObject("SimulatedAd") != nullptr; }));
    Frames(30);  // one second of the countdown
    // After 30 frames one of five seconds has gone, which leaves 4.
    EXPECT_EQ(TextOf("Countdown"), "Reward in 4 s");
    EXPECT_EQ(TextOf("Close"), "Close - no reward");
    Shot("ad-countdown");
    Click("Close");
    // The close is reported through the ad's event, so the test waits for it before it checks that
    // no reward came.
    ASSERT_TRUE(FramesUntil([&] { return closes == 1; }));
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(world.FindObject("SimulatedAd"), nullptr);

    // Watched to the end: the reward, then the close. The countdown runs in real time, also when the
    // game is paused.
    world.SetTimeScale(0);
    auto watched = LoadAd();
    ASSERT_TRUE(watched);
    watched->OnAdFullScreenContentClosed.Add([&] { ++closes; });
    watched->Show([&](svc::Reward) { ++rewards; });
    ASSERT_TRUE(FramesUntil([&] { return world.FindObject("SimulatedAd") != nullptr; }));
    // 160 / 30 = 5.33 s, just past the five seconds of the countdown.
    Frames(160);  // 5.3 s
    EXPECT_EQ(TextOf("Countdown"), "Reward earned");
    EXPECT_EQ(TextOf("Close"), "Close");
    ASSERT_TRUE(FramesUntil([&] { return rewards == 1; }));
    Shot("ad-watched");
    // Still the one close of the early ad: the end of the countdown grants the reward but leaves
    // the ad open until the player closes it.
    EXPECT_EQ(closes, 1);
    Click("Close");
    ASSERT_TRUE(FramesUntil([&] { return closes == 2; }));
    EXPECT_EQ(rewards, 1);
}

}  // namespace
