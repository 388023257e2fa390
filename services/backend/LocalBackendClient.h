#pragma once

#include <filesystem>
#include <memory>

#include "services/backend/BackendClient.h"

namespace svc {

class BackendCore;

// A client of a backend core in this process: the same server code and checks as over HTTP, on the
// client's own worker thread, in call order, without a network.
std::unique_ptr<BackendClient> MakeLocalBackendClient(std::shared_ptr<BackendCore> core);

// The game's default backend: a core over a SQLite file in the player's data folder. When the file
// cannot be used (logged) every call fails with StoreFailure and the game plays on its local save.
std::unique_ptr<BackendClient> OpenLocalBackend(const std::filesystem::path& file);

}  // namespace svc
