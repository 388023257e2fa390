#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"
#include "services/backend/Protocol.h"
#include "services/core/Store.h"

namespace svc {

// The game backend itself, without its transport: it checks each request's ticket and body, carries
// it out on the store and answers. The HTTP server and the game's in-process client both hand it
// their requests, so the two behave alike. It keeps no state of its own beyond the store (and the
// faults a test arms), so any number of cores may share one database. Thread-safe.
class BackendCore {
public:
    // Without a store every call answers StoreFailure (the game then plays offline).
    BackendCore(std::unique_ptr<Store> store, std::shared_ptr<const eng::Clock> clock);
    ~BackendCore();

    // One request: its operation, the Authorization header as it came ("Bearer <ticket>", or empty) and
    // its body.
    WireAnswer Handle(Operation operation, std::string_view authorization, std::string_view body);

    // Test faults: the next count calls of the operation wait delayMs, then fail with the code (or, with
    // code 0, go on). A later arming of the same operation replaces the earlier one.
    void ArmFault(Operation operation, int count, int code, int delayMs);
    // Every ticket issued so far expires now.
    void ExpireAllTickets();

    Store* GetStore() const { return store.get(); }

private:
    struct Fault {
        int remaining = 0;
        int code = 0;
        int delayMs = 0;
    };
    std::optional<Fault> TakeFault(Operation operation);
    std::int64_t NowMs() const;
    WireAnswer Carry(Operation operation, std::string_view authorization, std::string_view body);

    std::unique_ptr<Store> store;
    std::shared_ptr<const eng::Clock> clock;
    std::mutex faultMutex;
    std::map<Operation, Fault> faults;
};

}  // namespace svc
