/*
 * Drives the game's start-up frame by frame and checks which scene it leads to and when. Start
 * builds a world with in-memory preferences, a fake backend and simulated ads, then loads the
 * scene. Backend requests stay pending until the test answers them, through OnlineChain for a
 * normal start or Answer for a single request. SceneChange then steps on until the next scene is
 * active, noting when it was asked for. Start has to come first, since it sets the pointers the
 * other helpers use.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "content/Content.h"
#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/LoadingScene/LegalPopup.h"
#include "game/Scripts/Canvas/LoadingScene/LoadingPage.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"
#include "services/ads/AdsClient.h"
#include "services/backend/FakeBackendClient.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace cloud = selvane::keldwyn::cloud;
namespace ui = selvane::keldwyn::ui;
using svc::Operation;

// The assets are loaded once, on the first call, and shared read-only by all tests of this
// process. A failed load leaves a null pointer, which Start checks before using it.
const std::shared_ptr<const content::GameContent>& ShippedContent() {
    static const auto loaded =
        content::LoadContent(std::filesystem::path(KELDWYN_SOURCE_DIR) / "assets").content;
    return loaded;
}

// The shipped loading scene over a backend that the test answers; the two scenes it leads to are
// empty stand-ins, so that only the start-up is under test.
class LoadingScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // The scene loaded, then its first frame, after `beforeFirstFrame` when given.
    void Start(bool legalAccepted, const std::function<void()>& beforeFirstFrame = {}) {
        auto store = std::make_unique<eng::MemoryPreferences>();
        // The plain pointer is taken before the store is moved into the options. The move passes
        // on ownership and leaves the object where it is, so tests can still read and check it.
        preferences = store.get();
        store->SetString("AdsConsentChoice", "personalised");
        // The key is written only for an accepted start; a first start is one where it is absent.
        if (legalAccepted) store->SetInt("HasAcceptLegal", 1);
        content::EngineOptions options;
        options.preferences = std::move(store);
        content::InstallEngineServices(world, std::move(options));
        // Provide hands back the interface type. The cast is valid because the object passed in on
        // this same line is a FakeBackendClient.
        backend = &static_cast<svc::FakeBackendClient&>(
            world.Provide<svc::BackendClient>(std::make_unique<svc::FakeBackendClient>()));
        svc::AdsSimulation ads;
        ads.latency = std::chrono::milliseconds(0);
        std::shared_ptr<svc::AdScreen> screen = svc::MakeScriptedAdScreen(true);
        // The consent service comes first because the ads client takes it as an argument, and both
        // use the same scripted screen.
        auto& consent = world.Provide(std::make_unique<svc::ConsentService>(ads, preferences, screen));
        world.Provide(std::make_unique<svc::AdsClient>(ads, screen, consent));
        ASSERT_NE(ShippedContent(), nullptr);
        content::RegisterScenes(world, ShippedContent());
        // Registered after the shipped scenes, under the same names, so that the empty ones take
        // their place.
        for (const char* scene : {"MenuScene", "GameScene"})
            world.RegisterScene(scene, [](eng::World&) {});
        ASSERT_TRUE(world.LoadSceneNow("LoadingScene"));
        // Runs when the scene's objects exist but no frame has been stepped, which lets a test
        // change a manager before the start-up begins.
        if (beforeFirstFrame) beforeFirstFrame();
        Frame();
    }

    // Game time moves by exactly 1/60 s per call whatever the real time taken, so waits of many
    // seconds pass quickly: 600 frames are 10 s in the game but only about 0.12 s of requested
    // sleep.
    void Frame() {
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // the simulated ads' thread
        world.Step(kFrame);
    }
    // The condition is tested before each frame, so one that already holds costs no frame. It is
    // evaluated once more at the end and must bear being repeated. The default limit of 900 frames
    // is 15 s of game time.
    bool FramesUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    // Gives the position of the first pending request of this kind, or nothing. Positions can
    // shift as requests are answered, so Answer looks it up again just before using it.
    std::optional<std::size_t> Pending(Operation operation) const {
        for (std::size_t i = 0; i < backend->PendingCount(); ++i)
            if (backend->Pending(i).operation == operation) return i;
        return std::nullopt;
    }
    bool Answer(Operation operation, const std::function<void(std::size_t)>& answer) {
        if (!FramesUntil([&] { return Pending(operation).has_value(); })) return false;
        answer(*Pending(operation));
        return true;
    }
    // Answers the start-up chain: signed in, the server's time, and the given cloud save.
    void OnlineChain(std::optional<core::Save> cloudSave = std::nullopt) {
        ASSERT_TRUE(Answer(Operation::SignIn, [&](std::size_t i) {
            backend->SucceedSignIn(i, {"P1", false});
        }));
        ASSERT_TRUE(Answer(Operation::GetServerTime, [&](std::size_t i) {
            backend->SucceedServerTime(i, eng::FromUnixSeconds(1'800'000'000));
        }));
        ASSERT_TRUE(Answer(Operation::ReadPlayerData, [&](std::size_t i) {
            svc::PlayerData data;
            // Without a save the read still succeeds, with empty data, as for a player who has
            // none in the cloud.
            if (cloudSave) data["SaveData"] = cloudSave->ToJson();
            backend->SucceedReadPlayerData(i, data);
        }));
    }
    // How long the page had been on screen when it asked for the next scene; then the frames until
    // that scene is there.
    double SceneChange(const char* scene) {
        // The reading is refreshed at every check, so it ends as the value in the frame where the
        // change was asked for. If no page was ever seen it stays at -1 and fails the callers'
        // minimum times.
        double onScreen = -1;
        EXPECT_TRUE(FramesUntil([&] {
            if (Page()) onScreen = Page()->LoadingDuration();
            return core::SessionManager::Instance()->IsChangingScene();
        }));
        askedAt = world.GetTime().time;
        EXPECT_TRUE(FramesUntil([&] { return world.ActiveScene() == scene; }));
        return onScreen;
    }
    core::LoadingPage* Page() const { return world.FindFirst<core::LoadingPage>(); }
    ui::LegalPopup* Popup() const { return world.FindFirst<ui::LegalPopup>(); }
    // This and SetBar need the loading page to exist, so they are used only while its scene is
    // active.
    std::string Percent() const { return Page()->loadindValueText->text; }
    void SetBar(float value) { Page()->smoothSlider->slider->SetNormalizedValue(value); }

    eng::World world;
    eng::Preferences* preferences = nullptr;
    svc::FakeBackendClient* backend = nullptr;
    eng::LogCapture log;
    double askedAt = 0;  // game time of the last scene change asked for
};

TEST_F(LoadingScene, AFirstStartWaitsForTheTermsThenLandsInTheTutorialBattle) {
    Start(false);
    ASSERT_NE(Popup(), nullptr);
    for (int i = 0; i < 600; ++i)  // 10 s of reading
        Frame();
    EXPECT_EQ(backend->History().size(), 0u) << "nothing starts before the terms are accepted";
    EXPECT_EQ(Percent(), "0%");
    eng::Object* go = world.FindObject("ContinueButton");
    ASSERT_NE(go, nullptr);
    go->Get<eng::ui::Button>()->Press();
    EXPECT_EQ(preferences->GetInt("HasAcceptLegal"), 1);
    // Start of the interval compared with askedAt, which SceneChange sets below; that call
    // therefore has to come before the comparison.
    const double accepted = world.GetTime().time;
    OnlineChain();
    // The reading counted toward the 3 s on screen: straight on after the chain and 0.25 s.
    EXPECT_GT(SceneChange("GameScene"), 10.0);
    EXPECT_LT(askedAt - accepted, 2.0) << "on without another 3 s";
    const core::GameData* data = core::GameData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->StageIndex, 0);
    EXPECT_EQ(data->LevelId, 0);
    EXPECT_EQ(cloud::CloudManager::Instance()->GetPlayerId(), "P1");
}

// The same start without a cloud save leads to GameScene in the tests around this one; the won
// stage in the save is what sends it to the menus.
TEST_F(LoadingScene, ANewerCloudSaveWithAWonStageIsAdoptedAndLeadsToTheMenus) {
    Start(true);
    EXPECT_EQ(Popup(), nullptr) << "accepted on an earlier start";
    core::Save cloudSave;
    cloudSave.MetaData.saveId = 4;
    cloudSave.PlayerData.adventure.stages.push_back({0, 1});
    OnlineChain(cloudSave);
    EXPECT_GE(SceneChange("MenuScene"), 3.0) << "at least 3 s on screen";
    EXPECT_EQ(core::SaveController::Instance()->GetLastAdventureStageId(), 0);
}

// Only the sign-in is answered, and with a failure, so the loading has to reach the next scene
// without any later backend reply.
TEST_F(LoadingScene, AnOfflineStartGoesOnWithTheLocalSave) {
    Start(true);
    ASSERT_TRUE(Answer(Operation::SignIn, [&](std::size_t i) {
        backend->Fail(i, svc::BackendCode::ConnectionFailed, "offline");
    }));
    EXPECT_GE(SceneChange("GameScene"), 3.0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Cloud process error: "), 1u);
}

TEST_F(LoadingScene, ADisabledCloudBridgeGoesOnWithoutAnyBackendCall) {
    Start(true, [] { cloud::CloudManager::Instance()->SetEnabled(false); });
    EXPECT_GE(SceneChange("GameScene"), 3.0);
    EXPECT_EQ(backend->History().size(), 0u);
    // Counts messages of every level, so a disabled bridge must not be reported as the failure
    // that the offline start logs.
    EXPECT_EQ(log.Count("Cloud process"), 0u);
}

TEST_F(LoadingScene, ClosingTheTermsAnyOtherWayGoesOnButAsksAgainNextStart) {
    Start(false);
    ASSERT_NE(Popup(), nullptr);
    Popup()->Close();
    ASSERT_TRUE(FramesUntil([&] { return Pending(Operation::SignIn).has_value(); })) << "the loading starts";
    EXPECT_FALSE(preferences->HasKey("HasAcceptLegal"));
    // Reloading in the same world keeps the same preferences, so the popup returns because the
    // acceptance was never stored.
    ASSERT_TRUE(world.LoadSceneNow("LoadingScene"));
    Frame();
    EXPECT_NE(Popup(), nullptr);
}

TEST_F(LoadingScene, ThePercentRoundsHalvesToEvenAndNeverShowsAHundred) {
    Start(false);  // the bar stands still while the terms are open
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties and go to the even 12
    // and 38; rounding halves up would give 13. 0.996 would round to 100 and is held at 99.
    const std::pair<float, const char*> cases[] = {{0.0f, "0%"},  {0.125f, "12%"}, {0.375f, "38%"},
                                                   {0.5f, "50%"}, {0.994f, "99%"}, {0.996f, "99%"},
                                                   {1.0f, "99%"}};
    for (const auto& [value, text] : cases) {
        SetBar(value);
        Frame();
        EXPECT_EQ(Percent(), text) << value;
    }
}

TEST_F(LoadingScene, ALongPauseStartsTheRunAgainWithoutTheTerms) {
    Start(true);
    OnlineChain();
    SceneChange("GameScene");
    // The size of the whole request history after the first run, used as the mark that the second
    // run has to exceed.
    const std::size_t signIns = backend->History().size();
    // The clock is replaced before the pause, so that its start and end are both read from the
    // manual clock, which begins at the present time and moves only when advanced.
    auto& clock = world.Provide<eng::Clock>(std::make_unique<eng::ManualClock>(eng::SystemClock().Now()));
    auto& application = *world.Find<eng::Application>();
    application.SetPaused(true);
    static_cast<eng::ManualClock&>(clock).Advance(std::chrono::minutes(31));
    application.SetPaused(false);
    ASSERT_TRUE(FramesUntil([&] { return world.ActiveScene() == "LoadingScene"; }));
    Frame();
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Pending(Operation::SignIn).has_value(); }))
        << "the chain runs again";
    EXPECT_GT(backend->History().size(), signIns);
}

}  // namespace
