// Both sides of the backend's wire: the server handling a request as any peer can send it (its
// operation, Authorization header and body), and the client decoding an answer as a hostile or
// broken server can give it. The first byte picks the side and the operation; then comes the
// Authorization header up to the first newline ("T" stands for a live session ticket), then the body.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "services/backend/Protocol.h"
#include "services/core/BackendCore.h"
#include "services/core/SqliteStore.h"

namespace {

struct Backend {
    std::shared_ptr<svc::BackendCore> core;
    std::string ticket;
};

Backend& Shared() {
    static Backend backend = [] {
        const auto file = std::filesystem::temp_directory_path() /
                          ("keldwyn-fuzz-backend-" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(file);
        Backend b;
        b.core = std::make_shared<svc::BackendCore>(svc::OpenSqliteStore(file.string()), nullptr);
        const auto signedIn = svc::wire::DecodeSignIn(b.core->Handle(
            svc::Operation::SignIn, "", svc::wire::SignInBody("fuzz-player-0000000000000000", true)));
        if (const auto* answer = std::get_if<svc::wire::SignInAnswer>(&signedIn)) b.ticket = answer->ticket;
        return b;
    }();
    return backend;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    eng::LogCapture quiet;
    namespace wire = svc::wire;
    const auto operations = svc::Operations();
    const std::size_t pick = data[0] % (operations.size() + 6);
    if (pick < operations.size()) {
        const auto newline = input.find('\n');
        std::string authorization(input.substr(0, newline));
        const std::string_view body = newline == std::string_view::npos ? "" : input.substr(newline + 1);
        Backend& backend = Shared();
        if (authorization == "T") authorization = "Bearer " + backend.ticket;
        (void)backend.core->Handle(operations[pick].operation, authorization, body);
        return 0;
    }
    const svc::WireAnswer answer{data[0] & 0x80 ? 200 : 400, std::string(input)};
    switch (pick - operations.size()) {
        case 0:
            (void)wire::ErrorOf(answer);
            break;
        case 1:
            (void)wire::DecodeSignIn(answer);
            break;
        case 2:
            (void)wire::DecodeDisplayName(answer);
            break;
        case 3:
            (void)wire::DecodeServerTime(answer);
            break;
        case 4:
            (void)wire::DecodePlayerData(answer);
            break;
        default:
            (void)wire::DecodeDone(answer);
            break;
    }
    return 0;
}
