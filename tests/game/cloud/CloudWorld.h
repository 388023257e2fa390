#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Cloud/Admob/GoogleMobileAdsController.h"
#include "game/Scripts/Cloud/Authentication/AuthenticationManager.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"
#include "services/ads/AdsClient.h"
#include "services/backend/FakeBackendClient.h"
#include "tests/game/save/SaveTestSupport.h"

namespace selvane::keldwyn::cloud::testing {

// Counts the flushes, so a test sees which writes were made permanent.
class CountingPreferences : public eng::MemoryPreferences {
public:
    bool Flush() override {
        ++flushes;
        return MemoryPreferences::Flush();
    }
    int flushes = 0;
};

// The run's long-lived services as the loading scene makes them, over a backend whose every call
// waits for the test, simulated ads that answer at once, a manual device clock and an application
// that the test sends to the background.
class CloudWorld {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit CloudWorld(svc::AdsSimulation ads = Instant(), bool consentGiven = true,
                        std::unique_ptr<svc::AdScreen> screen = svc::MakeScriptedAdScreen(true)) {
        auto store = std::make_unique<CountingPreferences>();
        preferences = store.get();
        if (consentGiven) preferences->SetString("AdsConsentChoice", "personalised");
        world.Provide<eng::Preferences>(std::move(store));
        auto manual = std::make_unique<eng::ManualClock>(core::testing::TestTime());
        clock = manual.get();
        world.Provide<eng::Clock>(std::move(manual));
        world.Provide(std::make_unique<eng::Device>());
        world.Provide(std::make_unique<core::SaveKeyOverride>(
            core::SaveKeyOverride{std::string(core::testing::kTestKey)}));
        application = &world.Provide(std::make_unique<eng::Application>());
        backend = &static_cast<svc::FakeBackendClient&>(
            world.Provide<svc::BackendClient>(std::make_unique<svc::FakeBackendClient>()));
        std::shared_ptr<svc::AdScreen> shared = std::move(screen);
        consent = &world.Provide(std::make_unique<svc::ConsentService>(ads, preferences, shared));
        adsClient = &world.Provide(std::make_unique<svc::AdsClient>(ads, shared, *consent));

        eng::World::Batch batch(world);
        eng::Object& kept = world.Create("Session");
        kept.KeepAcrossLoads();
        session = &kept.Add<core::SessionManager>();
        cloud = &kept.Add<CloudManager>();
        saves = &kept.Add<core::SaveController>();
        authentication = &kept.Add<AuthenticationManager>();
        adsManager = &kept.Add<ads::GoogleMobileAdsController>();
    }

    static svc::AdsSimulation Instant() {
        svc::AdsSimulation s;
        s.latency = std::chrono::milliseconds(0);
        return s;
    }

    void Frame(float delta = kFrame) { world.Step(delta); }
    void Frames(int n, float delta = kFrame) {
        for (int i = 0; i < n; ++i)
            Frame(delta);
    }
    // Frames until the condition holds, waiting a little real time between them for the simulated
    // services' thread; false when it did not within the limit.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        return done();
    }

    // The oldest pending call of that kind, if any.
    std::optional<std::size_t> Pending(svc::Operation operation) const {
        for (std::size_t i = 0; i < backend->PendingCount(); ++i)
            if (backend->Pending(i).operation == operation) return i;
        return std::nullopt;
    }
    std::size_t Requests(svc::Operation operation) const {
        std::size_t n = 0;
        for (const auto& request : backend->History())
            n += request.operation == operation ? 1 : 0;
        return n;
    }
    // Answers the oldest pending sign-in, which must be there; its callback arrives next frame.
    void SucceedSignIn(bool newlyCreated = false) {
        const auto i = Pending(svc::Operation::SignIn);
        if (i) backend->SucceedSignIn(*i, {"PLAYER-1", newlyCreated});
    }

    eng::World world;
    CountingPreferences* preferences = nullptr;
    eng::ManualClock* clock = nullptr;
    eng::Application* application = nullptr;
    svc::FakeBackendClient* backend = nullptr;
    svc::ConsentService* consent = nullptr;
    svc::AdsClient* adsClient = nullptr;
    core::SessionManager* session = nullptr;
    CloudManager* cloud = nullptr;
    core::SaveController* saves = nullptr;
    AuthenticationManager* authentication = nullptr;
    ads::GoogleMobileAdsController* adsManager = nullptr;
};

}  // namespace selvane::keldwyn::cloud::testing
