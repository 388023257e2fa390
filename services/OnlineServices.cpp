/*
 * Picks a backend and then builds the ad services on top of one shared screen and one set of
 * simulation settings. A backend URL wins over a data folder, and with neither the in-process
 * backend gets no storage. ConsentService is provided before AdsClient because the client's
 * constructor takes a reference to it.
 */
#include "services/OnlineServices.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "services/backend/LocalBackendClient.h"
#include "services/core/BackendCore.h"
#include "services/social/SocialSdk.h"

namespace svc {

bool InstallOnlineServices(eng::World& world, const OnlineOptions& options) {
    std::unique_ptr<BackendClient> backend;
    if (!options.backendUrl.empty()) {
        backend = MakeHttpBackendClient(options.backendUrl, options.http);
        if (!backend) {
            eng::Log::Error("Not a backend address: use http://HOST:PORT");
            // Nothing has been provided yet at this point, so a refused address leaves the world
            // without any of these services.
            return false;
        }
        eng::Log::Info("Backend: " + options.backendUrl);
    } else if (options.dataDir) {
        backend = OpenLocalBackend(*options.dataDir / "backend.db");
    } else {
        eng::Log::Error("Backend: no folder for its data; the game plays offline");
        backend = MakeLocalBackendClient(std::make_shared<BackendCore>(nullptr, nullptr));
    }
    world.Provide<BackendClient>(std::move(backend));

    AdsSimulation simulation;
    simulation.outcome = options.ads;
    // Headless, only Always gives a watched ad. Never and Fail both pass false, though with Fail
    // no ad loads to reach the screen.
    std::shared_ptr<AdScreen> screen =
        options.window ? MakeWindowAdScreen(world) : MakeScriptedAdScreen(options.ads == AdOutcome::Always);
    auto& consent =
        world.Provide(std::make_unique<ConsentService>(simulation, world.Find<eng::Preferences>(), screen));
    world.Provide(std::make_unique<AdsClient>(simulation, screen, consent));
    world.Provide(std::make_unique<SocialSdk>());
    return true;
}

}  // namespace svc
