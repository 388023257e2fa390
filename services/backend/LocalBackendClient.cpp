/*
 * Runs the backend's server code inside the game process. CoreTransport passes each request
 * straight to BackendCore::Handle, and a QueuedBackendClient around it supplies the worker thread
 * and the call order. OpenLocalBackend builds the whole chain from a SQLite file, and still
 * returns a client when the store cannot be opened.
 */
#include "services/backend/LocalBackendClient.h"

#include "engine/core/Log.h"
#include "services/backend/QueuedBackendClient.h"
#include "services/core/BackendCore.h"
#include "services/core/SqliteStore.h"

namespace svc {
namespace {

class CoreTransport final : public Transport {
public:
    explicit CoreTransport(std::shared_ptr<BackendCore> c) : core(std::move(c)) {}
    WireAnswer Send(const WireRequest& request, std::string_view ticket) override {
        // This is the same text the HTTP client puts in its Authorization header; without a ticket
        // it stays empty, where the HTTP client leaves the header out.
        const std::string authorization = ticket.empty() ? std::string() : "Bearer " + std::string(ticket);
        return core->Handle(request.operation, authorization, request.body);
    }

private:
    std::shared_ptr<BackendCore> core;
};

}  // namespace

std::unique_ptr<BackendClient> MakeLocalBackendClient(std::shared_ptr<BackendCore> core) {
    return std::make_unique<QueuedBackendClient>(std::make_unique<CoreTransport>(std::move(core)));
}

std::unique_ptr<BackendClient> OpenLocalBackend(const std::filesystem::path& file) {
    std::unique_ptr<Store> store;
    try {
        store = OpenSqliteStore(file.string());
    } catch (const StoreError& e) {
        // After a StoreError, store stays null and the core is built without one, so the caller
        // gets a client either way.
        eng::Log::Error("Local backend: cannot use " + file.string() + " (" + e.what() +
                        "); playing offline");
    }
    return MakeLocalBackendClient(std::make_shared<BackendCore>(std::move(store), nullptr));
}

}  // namespace svc
