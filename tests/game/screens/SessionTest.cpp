/*
 * Runs the long-lived session object through scene changes, clock updates and settings in a
 * simulated world. The fixture registers three scenes and loads the first, which creates the
 * session once; the interface and music managers are built anew with each scene. Tests call the
 * session, step frames of 0.01 s unless told otherwise, and compare the singletons, the curtain
 * and the date with what they should be by then. The performance cases use a bare world of their
 * own, because their stored preference must be in place before the session manager is added.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Display.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalCanvas.h"
#include "game/Scripts/Canvas/Utils/SaveSignal.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Session/Audio/MusicManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/KeepAcrossScenes.h"

namespace selvane::keldwyn::core {
namespace {

using namespace std::chrono_literals;
const eng::UtcTime kDeviceNow = eng::FromUnixSeconds(1'700'000'000);

// Three scenes, each with its own interface manager; the first holds the long-lived object.
class Session : public ::testing::Test {
protected:
    // The services are provided before the first scene loads, so the components created there can
    // find them. The frame after the load runs before the session pointer is taken.
    void SetUp() override {
        prefs = &world.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
        world.Provide<eng::Clock>(std::make_unique<eng::ManualClock>(kDeviceNow));
        haptics = &world.Provide(std::make_unique<eng::Haptics>());
        for (const char* name : {"LoadingScene", "MenuScene", "GameScene"}) {
            // The name is captured as a pointer, which stays valid for later loads because it
            // points to a string literal.
            world.RegisterScene(name, [this, name](eng::World& w) {
                // The check for an existing instance keeps a reload of LoadingScene from building
                // a second session beside the one that was kept.
                if (std::string_view(name) == "LoadingScene" && !SessionManager::Instance()) {
                    eng::Object& kept = w.Create("Session");
                    kept.Add<KeepAcrossScenes>();
                    kept.Add<HapticsReceiver>();
                    kept.Add<SessionManager>();
                    kept.Add<SaveController>();
                    kept.Add<cloud::CloudManager>();
                    auto& animator = kept.Add<ui::CurtainAnimator>();
                    kept.Add<ui::GlobalCanvas>().laodingAnimator = &animator;
                }
                eng::Object& root = w.Create(std::string(name) + "Interface");
                root.Add<eng::ui::InputGroup>();
                root.Add<ui::GUIManager>();
                eng::Object& music = w.Create("Music");
                music.Add<MusicManager>().musicSource = &music.Add<eng::AudioSource>();
            });
        }
        world.LoadSceneNow("LoadingScene");
        Frame();
        session = SessionManager::Instance();
    }
    void Frame(float dt = 0.01f) { world.Step(dt); }
    // Looked up on each call because the manager belongs to the current scene; a pointer held over
    // a scene change would dangle.
    ui::GUIManager* Manager() { return ui::GUIManager::Instance(); }

    eng::World world;
    eng::Preferences* prefs = nullptr;
    eng::Haptics* haptics = nullptr;
    SessionManager* session = nullptr;
};

TEST_F(Session, SceneChangeTimeline) {
    Manager()->SetInteractable(true);
    MusicManager::Instance()->PlayMusicByAudioClip(std::make_shared<eng::AudioClip>(), 1, true);
    ui::GUIManager* old = Manager();
    // By id: the new manager may be allocated where the old one was.
    const eng::InstanceId oldId = old->Id();
    ui::GlobalCanvas* curtain = ui::GlobalCanvas::Instance();

    // The three checks that follow run before any frame: input is locked, the music stops and the
    // curtain closes within the call itself.
    session->GoToScene(ESceneName::MenuScene);
    EXPECT_FALSE(old->Interactable());
    EXPECT_FALSE(MusicManager::Instance()->IsPlaying());
    EXPECT_FALSE(curtain->IsOpen());

    // The load starts once 0.75 s of game time have passed; the pause holds it.
    world.SetTimeScale(0);
    for (int i = 0; i < 100; ++i)
        Frame();
    world.SetTimeScale(1);
    // 74 frames make 0.74 s, just short of the 0.75 s wait. The 100 paused frames before them must
    // not count, or the scene would have changed by now.
    for (int i = 0; i < 74; ++i)
        Frame();
    EXPECT_EQ(world.ActiveScene(), "LoadingScene");
    // -1 means not seen yet. The loop records the first frame in which each event shows and ends
    // when the curtain opens, or after 200 frames if it does not.
    double openedAt = -1, loadedAt = -1;
    const double begin = world.GetTime().time;
    for (int i = 0; i < 200 && openedAt < 0; ++i) {
        Frame();
        if (loadedAt < 0 && world.ActiveScene() == "MenuScene") loadedAt = world.GetTime().time - begin;
        if (curtain->IsOpen()) openedAt = world.GetTime().time - begin;
    }
    ASSERT_GT(loadedAt, 0);
    ASSERT_GT(openedAt, loadedAt);
    EXPECT_NE(Manager()->Id(), oldId);
    EXPECT_TRUE(Manager()->Interactable());
    // Progress reaches 0.9 at the end of the load's second frame; 0.25 s follow.
    EXPECT_NEAR(openedAt, 0.02 + 0.25, 0.015);
    EXPECT_EQ(SessionManager::Instance(), session);
}

TEST_F(Session, ChangesBetweenAllThreeScenes) {
    for (ESceneName next :
         {ESceneName::GameScene, ESceneName::MenuScene, ESceneName::LoadingScene, ESceneName::GameScene}) {
        session->GoToScene(next);
        // 1.5 s covers the 0.75 s wait, the load and the 0.25 s before the curtain opens, about
        // 1.02 s in all.
        for (int i = 0; i < 150; ++i)
            Frame();
        EXPECT_EQ(world.ActiveScene(), SceneName(next));
        EXPECT_TRUE(ui::GlobalCanvas::Instance()->IsOpen());
        EXPECT_TRUE(Manager()->Interactable());
    }
    EXPECT_EQ(SessionManager::Instance(), session);
}

TEST_F(Session, RefreshStopsARunningSceneChange) {
    cloud::CloudManager::Instance()->SetSavePlayerData("{}");
    session->GoToScene(ESceneName::GameScene);
    // One frame in, the change is still in its 0.75 s wait. The 150 frames further down would
    // carry it through to GameScene if the refresh had not stopped it.
    Frame();
    session->RefreshSession();
    EXPECT_TRUE(cloud::CloudManager::Instance()->PendingSave().empty());
    EXPECT_FALSE(session->IsChangingScene());
    for (int i = 0; i < 150; ++i)
        Frame();
    EXPECT_EQ(world.ActiveScene(), "LoadingScene");
    EXPECT_TRUE(ui::GlobalCanvas::Instance()->IsOpen());
    EXPECT_EQ(SessionManager::Instance(), session);
}

TEST_F(Session, ClockRunsOnUnscaledTimeWithoutRoundingDrift) {
    const eng::UtcTime start = session->Date();
    world.SetTimeScale(0);
    // A frame lasts 16.67 ms. Rounding each one to 17 ms before adding would give 600 * 17 = 10
    // 200 ms, so the fraction has to be carried from frame to frame.
    for (int i = 0; i < 600; ++i)
        Frame(1.0f / 60.0f);
    // 10 s at 60 frames a second, not 10.2 s.
    EXPECT_NEAR(static_cast<double>((session->Date() - start).count()), 10'000.0, 2.0);
}

TEST_F(Session, ServerDateReplacesTheClockAndRefreshesScreens) {
    int refreshes = 0;
    ui::SaveSignal()->Add([&] { ++refreshes; });
    eng::LogCapture log;
    // An hour behind the device clock, to show that the server's date wins even when it moves the
    // session's clock backwards.
    const eng::UtcTime earlier = kDeviceNow - 1h;
    session->OnServerDateFetched(earlier);
    EXPECT_EQ(session->Date(), earlier);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(log.Contains("SassionManager received cloud date."));
    Frame(0.5f);
    EXPECT_EQ(session->Date(), earlier + 250ms);  // frames are cut at 0.25 s
}

TEST_F(Session, ReloadingTheLoadingSceneKeepsTheClock) {
    // The date is moved a day ahead so that a session restarted from the device clock would show
    // up as a date far too early. The last check allows for the few frames that pass after the
    // refresh.
    session->OnServerDateFetched(kDeviceNow + 24h);
    session->RefreshSession();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(SessionManager::Instance(), session);
    EXPECT_GE(session->Date(), kDeviceNow + 24h);
}

struct PerformanceCase {
    // Empty means that the key is not written at all, which is a different case from a stored 0.
    std::optional<int> stored;
    int frameRate;
};

class PerformanceKey : public ::testing::TestWithParam<PerformanceCase> {};

TEST_P(PerformanceKey, SetsTheTargetFrameRate) {
    eng::World fresh;
    fresh.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
    if (GetParam().stored) fresh.Find<eng::Preferences>()->SetInt("Performance_Key", *GetParam().stored);
    eng::Object& o = fresh.Create("Session");
    auto& manager = o.Add<SessionManager>();
    fresh.Step(0.01f);
    EXPECT_EQ(fresh.Find<eng::Display>()->targetFrameRate, GetParam().frameRate);
    EXPECT_TRUE(fresh.Find<eng::Display>()->neverSleep);
    EXPECT_EQ(manager.HasPerformanceMode(), GetParam().frameRate == 60);
}

// A missing key gives 60 frames a second, a stored 0 gives 30 and a stored 2 gives 60 again.
INSTANTIATE_TEST_SUITE_P(Cases, PerformanceKey,
                         ::testing::Values(PerformanceCase{std::nullopt, 60}, PerformanceCase{0, 30},
                                           PerformanceCase{2, 60}));

TEST_F(Session, VibrationTakesEffectAtOnceAndPersists) {
    auto* receiver = session->Owner().Get<HapticsReceiver>();
    session->SetHasVibration(false);
    EXPECT_FALSE(haptics->IsEnabled());
    EXPECT_FALSE(receiver->Enabled());
    // The fallback passed here is 1, so reading 0 proves that the value was really stored. No
    // frame is stepped in this test, so the changes must take hold inside the setter.
    EXPECT_EQ(prefs->GetInt("Vibrations_Key", 1), 0);
    session->SetHasVibration(true);
    EXPECT_TRUE(haptics->IsEnabled());
    EXPECT_TRUE(receiver->Enabled());
}

}  // namespace
}  // namespace selvane::keldwyn::core
