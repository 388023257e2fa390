#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include <pthread.h>

#include "engine/core/Log.h"
#include "services/core/BackendCore.h"
#include "services/server/HttpServer.h"
#include "services/server/OpenStore.h"

namespace {

constexpr const char* kUsage =
    "keldwyn-backend: the game's backend server (HTTP/1.1, JSON)\n"
    "  --listen ADDR:PORT  where to listen (default 127.0.0.1:8080; port 0 picks a free one)\n"
    "  --store URL         sqlite:PATH (default sqlite:keldwyn-backend.db) or postgresql://...\n"
    "                      (keep a database password in PGPASSWORD or ~/.pgpass, not in the URL)\n"
    "  --threads N         connections served at once (default 64)\n"
    "  --test-faults       the /test routes that inject faults; for tests only, loopback only\n"
    "The first line printed is \"listening on ADDR:PORT\".\n";

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string store = "sqlite:keldwyn-backend.db";
    int threads = 64;
    bool testFaults = false;
};

bool ParseInt(std::string_view text, int min, int max, int& out) {
    if (text.empty() || text.size() > 6) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < min || v > max) return false;
    out = v;
    return true;
}

bool IsLoopback(std::string_view host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost" || host.starts_with("127.");
}

// "postgresql://user:secret@host/db" or "...?password=secret".
bool HoldsPassword(std::string_view url) {
    if (url.find("password=") != std::string_view::npos) return true;
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    const auto authority = url.substr(scheme + 3, url.find('/', scheme + 3) - (scheme + 3));
    const auto at = authority.rfind('@');
    return at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos;
}

// 0: run; 1: stop with success (help); 2: a usage error (printed).
int Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n" << kUsage;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 1;
        } else if (a == "--listen") {
            if (!value(v)) return 2;
            const auto colon = v.rfind(':');
            std::string_view host = colon == std::string_view::npos ? std::string_view() : v.substr(0, colon);
            if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
                host = host.substr(1, host.size() - 2);
            if (host.empty() || !ParseInt(v.substr(colon + 1), 0, 65535, o.port)) {
                std::cerr << "--listen needs ADDR:PORT, e.g. 127.0.0.1:8080\n";
                return 2;
            }
            o.host = std::string(host);
        } else if (a == "--store") {
            if (!value(v)) return 2;
            o.store = std::string(v);
        } else if (a == "--threads") {
            if (!value(v)) return 2;
            if (!ParseInt(v, 1, 4096, o.threads)) {
                std::cerr << "--threads needs a whole number from 1 to 4096\n";
                return 2;
            }
        } else if (a == "--test-faults") {
            o.testFaults = true;
        } else {
            std::cerr << "unknown argument " << a << "\n" << kUsage;
            return 2;
        }
    }
    if (o.testFaults && !IsLoopback(o.host)) {
        std::cerr
            << "--test-faults serves only a loopback address: anyone reaching it could expire every ticket\n";
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int parsed = Parse(argc, argv, options); parsed != 0) return parsed == 1 ? 0 : 2;

    // SIGINT and SIGTERM are taken by sigwait below, on the main thread, so the server stops cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<svc::Store> store;
    try {
        store = svc::OpenStore(options.store);
    } catch (const svc::StoreError& e) {
        std::cerr << "keldwyn-backend: cannot open the store: " << e.what() << "\n";
        return 1;
    }
    if (HoldsPassword(options.store))
        eng::Log::Error(
            "keldwyn-backend: the store URL holds a password; PGPASSWORD or ~/.pgpass keeps it out of "
            "the process list");
    const std::string kind = store->Kind();
    const int version = store->SchemaVersion();
    auto core = std::make_shared<svc::BackendCore>(std::move(store), nullptr);
    svc::HttpServerOptions serving;
    serving.host = options.host;
    serving.port = options.port;
    serving.threads = options.threads;
    serving.testFaults = options.testFaults;
    svc::HttpServer server(core, serving);
    if (!server.Start()) return 1;

    const bool v6 = options.host.find(':') != std::string::npos;
    std::cout << "listening on " << (v6 ? "[" + options.host + "]" : options.host) << ":" << server.Port()
              << std::endl;
    eng::Log::Info("keldwyn-backend: " + kind + " store, schema version " + std::to_string(version) +
                   (options.testFaults ? "; test faults on" : ""));

    int signal = 0;
    sigwait(&stopSignals, &signal);
    eng::Log::Info("keldwyn-backend: stopping");
    server.Stop();
    return 0;
}
