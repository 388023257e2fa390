#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "services/ads/AdsClient.h"
#include "services/backend/HttpBackendClient.h"

namespace eng {
class World;
}

namespace svc {

struct OnlineOptions {
    // Empty: the in-process backend over dataDir/backend.db, so the game plays fully without a network.
    std::string backendUrl;
    // The player's data folder; none when the game keeps no files (the in-process backend is then offline).
    std::optional<std::filesystem::path> dataDir;
    // What every ad does when there is no window; in the window the player watches or closes it.
    AdOutcome ads = AdOutcome::Always;
    bool window = false;
    HttpClientOptions http;
};

// Gives the world the game's online services, each found by its type: BackendClient, ConsentService,
// AdsClient and SocialSdk. Install after the preferences store, which keeps the consent choice.
// False (logged) when the backend URL is not one.
bool InstallOnlineServices(eng::World& world, const OnlineOptions& options);

}  // namespace svc
