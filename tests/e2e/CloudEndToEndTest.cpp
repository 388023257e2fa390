#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GameScene/Defeat/DefeatPage.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "services/OnlineServices.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using namespace std::chrono_literals;

// One device running the whole game headless against a keldwyn-backend process: its own
// preferences, the real scenes and the HTTP client.
class Device {
public:
    Device(const std::string& url, std::unique_ptr<eng::MemoryPreferences> store,
           svc::HttpClientOptions http = {})
        : preferences(*store) {
        content::EngineOptions engine;
        engine.preferences = std::move(store);
        content::InstallEngineServices(world, std::move(engine));
        svc::OnlineOptions online;
        online.backendUrl = url;
        online.http = http;
        EXPECT_TRUE(svc::InstallOnlineServices(world, online));
        EXPECT_TRUE(content::RegisterScenes(world));
        EXPECT_TRUE(world.LoadSceneNow("LoadingScene"));
    }

    // Frames of 1/30 s with a little real time for the server's answers, until the condition holds.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = 60s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(2ms);
            world.Step(1.0f / 30);
        }
        return true;
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            std::this_thread::sleep_for(2ms);
            world.Step(1.0f / 30);
        }
    }
    bool LogSays(const eng::LogCapture& log, std::string_view text) {
        return FramesUntil([&] { return log.Contains(text); });
    }
    core::SaveController& Saves() { return *core::SaveController::Instance(); }

    eng::World world;
    eng::Preferences& preferences;
};

// What the server holds for a device, read as that device would sign in.
std::optional<core::Save> CloudCopy(const std::string& url, const std::string& deviceId) {
    auto client = svc::MakeHttpBackendClient(url);
    svctest::Caller caller(*client);
    if (caller.SignIn(deviceId, false).error) return std::nullopt;
    const auto data = caller.ReadPlayerData();
    if (!data.value || !data.value->contains("SaveData")) return std::nullopt;
    return core::Save::FromJson(data.value->at("SaveData")).save;
}

TEST(CloudEndToEnd, TwoDevicesAgainstTheRealServerThroughAnOutage) {
    svctest::TempDir dir;
    const std::string store = "sqlite:" + dir.File("backend.db");
    auto server = std::make_unique<svctest::BackendProcess>(
        std::vector<std::string>{"--listen", "127.0.0.1:0", "--store", store});
    const int port = server->Port();
    ASSERT_GT(port, 0) << server->FirstLine();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);

    {
        SCOPED_TRACE("a first start");
        eng::LogCapture log;
        Device first(url, std::make_unique<eng::MemoryPreferences>());
        ASSERT_TRUE(first.FramesUntil([] { return eng::World::Current()->FindObject("ContinueButton"); }));
        first.world.FindObject("ContinueButton")->Get<eng::ui::Button>()->Press();
        ASSERT_TRUE(first.FramesUntil([&] { return first.world.ActiveScene() == "GameScene"; }));
        EXPECT_TRUE(log.Contains("New cloud player account."));
        EXPECT_TRUE(log.Contains("Server Time: "));
        // The tutorial battle given up: the defeat page saves, and the save goes up a second later.
        ASSERT_TRUE(first.FramesUntil([] { return GameManager::Instance() != nullptr; }));
        first.Seconds(1);
        GameManager::Instance()->Surrender();
        ASSERT_TRUE(first.FramesUntil([&] { return first.world.FindFirst<ui::DefeatPage>() != nullptr; }));
        first.world.FindFirst<ui::DefeatPage>()->OnClaim();
        ASSERT_TRUE(first.LogSays(log, "Save uploaded successfully!"));
        const auto copy = CloudCopy(url, first.preferences.GetString("PlayFabCustomID"));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->MetaData.saveId, first.Saves().MetaData().saveId);
    }

    // A second device whose account already holds a save with stage 3 won.
    const std::string secondId = eng::NewGuid();
    {
        auto client = svc::MakeHttpBackendClient(url);
        svctest::Caller caller(*client);
        ASSERT_FALSE(caller.SignIn(secondId).error);
        core::Save won;
        won.MetaData.saveId = 5;
        won.PlayerData.inventory.gold = 777;
        for (int stage = 0; stage <= 3; ++stage)
            won.PlayerData.adventure.stages.push_back({stage, 3});
        ASSERT_FALSE(caller.WritePlayerData({{"SaveData", won.ToJson()}}).error);
    }
    auto secondStore = std::make_unique<eng::MemoryPreferences>();
    secondStore->SetString("PlayFabCustomID", secondId);
    secondStore->SetInt("HasAcceptLegal", 1);
    eng::LogCapture log;
    Device second(url, std::move(secondStore));
    ASSERT_TRUE(second.FramesUntil([&] { return second.world.ActiveScene() == "MenuScene"; }));
    EXPECT_EQ(second.Saves().GetLastAdventureStageId(), 3);
    EXPECT_EQ(second.Saves().Gold(), 777);

    // The server goes away mid-run: the game plays on and keeps its progress on the device.
    server.reset();
    log.Clear();
    second.Saves().AddGold(100);
    second.Saves().SaveAndInvoke(false);
    second.Seconds(2);
    EXPECT_EQ(second.world.ActiveScene(), "MenuScene");
    EXPECT_FALSE(log.Contains("Save uploaded successfully!"));
    EXPECT_TRUE(second.preferences.HasKey("Save"));

    // Back on the same port and store: the next save carries everything since.
    server = std::make_unique<svctest::BackendProcess>(
        std::vector<std::string>{"--listen", "127.0.0.1:" + std::to_string(port), "--store", store});
    ASSERT_EQ(server->Port(), port) << server->FirstLine();
    second.Saves().AddGold(1);
    second.Saves().SaveAndInvoke(false);
    ASSERT_TRUE(second.LogSays(log, "Save uploaded successfully!"));
    const auto copy = CloudCopy(url, secondId);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->PlayerData.inventory.gold, 878);
    // On from the adopted 5: the home's first showing opens day 1 of the daily calendar (a save),
    // then the two gold saves.
    EXPECT_EQ(copy->MetaData.saveId, 8) << "on from the adopted 5";
}

// The whole game against a backend that fails in each way from the start: the loading page gives up
// with one clear line and the game plays on its local save, which keeps what was won meanwhile
// across a restart against the same broken backend.
struct BrokenBackend {
    const char* name;
    svctest::FaultyBackend::Kind kind;
    int status = 0;
    std::string body;
    const char* reported;      // in the loading page's line
    bool takesWrites = false;  // a write needs no result: any answer of 200 accepts it
};

class BrokenBackends : public ::testing::TestWithParam<BrokenBackend> {};

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenBackends,
    ::testing::Values(
        BrokenBackend{"Down", svctest::FaultyBackend::Kind::Down, 0, "", "ConnectionFailed (2000)"},
        BrokenBackend{"Silent", svctest::FaultyBackend::Kind::Silent, 0, "", "TimedOut (2001)"},
        BrokenBackend{"ServerError", svctest::FaultyBackend::Kind::Answer, 500,
                      R"({"code":1500,"error":"StoreFailure","message":"the store failed"})",
                      "StoreFailure (1500)"},
        BrokenBackend{"GatewayPage", svctest::FaultyBackend::Kind::Answer, 502, "<html>Bad gateway</html>",
                      "MalformedAnswer (2002)"},
        BrokenBackend{
            "WrongTypes", svctest::FaultyBackend::Kind::Answer, 200,
            R"({"playerId":5,"newlyCreated":"yes","ticket":[],"time":"noon","data":{"SaveData":5}})",
            "MalformedAnswer (2002)", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BrokenBackends, TheGamePlaysOnItsLocalSaveAndKeepsItsProgress) {
    const BrokenBackend& fault = GetParam();
    const svctest::FaultyBackend backend(fault.kind, fault.status, fault.body);
    const std::string url = backend.Url();
    const auto start = [&](std::unique_ptr<eng::MemoryPreferences> store) {
        store->SetString("PlayFabCustomID", "broken-backend-device");
        store->SetInt("HasAcceptLegal", 1);
        return std::make_unique<Device>(url, std::move(store), svc::HttpClientOptions{500ms, 400ms});
    };
    const auto played = [](Device& device) {
        return device.FramesUntil([&] {
            const std::string scene = device.world.ActiveScene();
            return scene == "GameScene" || scene == "MenuScene";
        });
    };

    eng::LogCapture log;
    auto first = start(std::make_unique<eng::MemoryPreferences>());
    ASSERT_TRUE(played(*first));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Cloud process error: "), 1u);
    EXPECT_TRUE(log.Contains(fault.reported));
    const int gold = first->Saves().Gold();
    first->Saves().AddGold(100);
    first->Saves().SaveAndInvoke(false);
    first->Seconds(2);  // the upload leaves a second later, and fails
    EXPECT_EQ(log.Contains("Save uploaded successfully!"), fault.takesWrites);
    const std::string stored = first->preferences.GetString("Save");
    ASSERT_FALSE(stored.empty());
    first.reset();

    auto copy = std::make_unique<eng::MemoryPreferences>();
    copy->SetString("Save", stored);
    auto second = start(std::move(copy));
    ASSERT_TRUE(played(*second));
    EXPECT_EQ(second->Saves().Gold(), gold + 100);
}

}  // namespace
