#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Clock.h"
#include "services/backend/BackendClient.h"
#include "services/backend/Protocol.h"
#include "services/core/Store.h"

namespace svctest {

// A fresh folder per test, removed afterwards (ctest runs cases in parallel processes).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }
    std::string File(std::string_view name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

// A clock that tests set while server threads read it.
class TestClock final : public eng::Clock {
public:
    explicit TestClock(eng::UtcTime start) : ms(start.time_since_epoch().count()) {}
    eng::UtcTime Now() const override { return eng::UtcTime(std::chrono::milliseconds(ms.load())); }
    void Advance(std::chrono::milliseconds step) { ms += step.count(); }

private:
    std::atomic<std::int64_t> ms;
};

// Drains the main loop until the condition holds or the wait runs out (then false). Pass a step to
// run before each drain (a fake's ServeAll).
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10),
               const std::function<void()>& step = {});

// One call's outcome, for tests that wait for it.
template <class T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
    std::optional<svc::BackendError> error;
    int Code() const { return error ? error->code : 0; }
};

// Calls of a client that wait for their outcome (pumping the main loop, and serving a fake through step).
class Caller {
public:
    explicit Caller(svc::BackendClient& client, std::function<void()> step = {})
        : client(client), step(std::move(step)) {}
    Outcome<svc::SignInResult> SignIn(const std::string& customId, bool create = true);
    Outcome<std::string> SetDisplayName(const std::string& name);
    Outcome<eng::UtcTime> GetServerTime();
    Outcome<svc::PlayerData> ReadPlayerData();
    Outcome<bool> WritePlayerData(const svc::PlayerData& data);
    Outcome<bool> UpdateStatistics(const std::vector<svc::StatisticUpdate>& statistics);
    Outcome<bool> WriteEvent(const std::string& name, const svc::EventBody& body);
    // Any operation, for tables of cases: how it failed, nothing on success...
    std::optional<svc::BackendError> ErrorOf(svc::Operation operation);
    // ...and the code it failed with, 0 on success.
    int CodeOf(svc::Operation operation) {
        const auto error = ErrorOf(operation);
        return error ? error->code : 0;
    }

private:
    template <class T>
    Outcome<T> Wait(const std::shared_ptr<Outcome<T>>& outcome);

    svc::BackendClient& client;
    std::function<void()> step;
};

// A backend on loopback that is down (nobody listens on its port), silent (it takes connections and
// never answers), or answers every request with the same status and body: a broken or hostile server.
class FaultyBackend {
public:
    enum class Kind { Down, Silent, Answer };
    explicit FaultyBackend(Kind kind, int status = 200, std::string body = {});
    ~FaultyBackend();
    FaultyBackend(const FaultyBackend&) = delete;
    FaultyBackend& operator=(const FaultyBackend&) = delete;
    int Port() const { return port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    int port = 0;
};

// A raw HTTP exchange with a server on loopback, for what the game's client never sends.
svc::WireAnswer RawHttp(int port, std::string_view method, std::string_view path, std::string_view body,
                        std::string_view authorization = {});

// The keldwyn-backend program, started with arguments and stopped (SIGTERM) when destroyed.
class BackendProcess {
public:
    explicit BackendProcess(const std::vector<std::string>& arguments);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;
    // Its first line of output (empty when it printed none within a few seconds).
    const std::string& FirstLine() const { return firstLine; }
    // The port of "listening on ADDR:PORT"; 0 when it is not listening.
    int Port() const;
    int Pid() const { return pid; }
    // Stops it and answers its exit status.
    int Stop();
    // Waits for it to exit by itself (it refused its arguments) and answers the status; -1 if it did not.
    int WaitExit(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    int pid = -1;
    int status = -1;
    std::string firstLine;
};

// The store the shared cases run on: SQLite in services_tests, PostgreSQL in services_postgres_tests (each
// binary defines these).
std::string TestStoreUrl(const TempDir& dir);
std::unique_ptr<svc::Store> OpenTestStore(const TempDir& dir);

// A throwaway PostgreSQL cluster in a temporary folder, one per test process, started at its first
// use and stopped at exit. Reached over a Unix socket in that folder only (no TCP). When run as root the
// server runs as the user "postgres". Fails the calling test with a clear message when the server's
// programs are not installed.
class PostgresCluster {
public:
    // Null, with the test failed, when the cluster cannot be had.
    static PostgresCluster* Get();
    // The same without a test to fail: null, with the reason in why.
    static PostgresCluster* Shared(std::string& why);
    ~PostgresCluster();
    // A new empty database, as a store URL.
    std::string NewDatabase();

private:
    PostgresCluster() = default;
    bool Start(std::string& why);
    std::string Url(std::string_view database) const;

    std::filesystem::path dir;
    int pid = -1;
    int databases = 0;
};

}  // namespace svctest
