/*
 * Supplies what the service tests run against: temporary folders, a blocking wrapper around the
 * asynchronous client, misbehaving HTTP servers, the real backend program and a private PostgreSQL
 * server. Caller starts a request, then pumps the main loop on the test's own thread until a
 * callback marks the shared outcome done. BackendProcess starts the program, learns its port from
 * the first output line and reaps it exactly once. PostgresCluster is started on first use, kept
 * for the rest of the process and hands out a new database per request; its folder is removed
 * after the server has ended.
 */
#include "tests/services/support/ServiceTesting.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/MainLoop.h"

namespace svctest {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The name is built from the test and the process id, so test programs running side by side stay
// apart. Within one test it is the same each time, and the constructor empties the folder, so a
// test should hold one TempDir at a time.
TempDir::TempDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("svc_") + (test ? test->test_suite_name() : "x") + "_" +
                       (test ? test->name() : "x") + "_" + std::to_string(getpid());
    // Names of parameterized tests contain slashes, which would otherwise turn into nested
    // folders.
    std::replace(name.begin(), name.end(), '/', '_');
    path = fs::temp_directory_path() / name;
    fs::remove_all(path);
    fs::create_directories(path);
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // program from inside a destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}

// Each pass runs the step, drains the main loop and only then asks done, so work finished in this
// pass ends the wait without another sleep. The deadline is checked last, so even a limit of zero
// gets one full pass.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               const std::function<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (step) step();
        eng::MainLoop::Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
}

// Returns a copy of the outcome after at most 20 s; on a timeout its done flag is still false. The
// callbacks hold the shared pointer themselves, so an answer that arrives after that still writes
// to live memory.
template <class T>
Outcome<T> Caller::Wait(const std::shared_ptr<Outcome<T>>& outcome) {
    PumpUntil([&] { return outcome->done; }, 20s, step);
    return *outcome;
}

namespace {

template <class T>
auto OnValue(const std::shared_ptr<Outcome<T>>& o) {
    return [o](const T& v) {
        o->value = v;
        o->done = true;
    };
}
// For operations that succeed without a result: true stands in as the value, so they fit the same
// Outcome type.
inline auto OnDone(const std::shared_ptr<Outcome<bool>>& o) {
    return [o] {
        o->value = true;
        o->done = true;
    };
}
template <class T>
auto OnError(const std::shared_ptr<Outcome<T>>& o) {
    return [o](const svc::BackendError& e) {
        o->error = e;
        o->done = true;
    };
}

}  // namespace

// The pattern of the calls below: one outcome is shared by the success callback, the error
// callback and Wait, and whichever callback runs first ends the wait.
Outcome<svc::SignInResult> Caller::SignIn(const std::string& customId, bool create) {
    auto o = std::make_shared<Outcome<svc::SignInResult>>();
    client.SignIn(customId, create, OnValue(o), OnError(o));
    return Wait(o);
}

Outcome<std::string> Caller::SetDisplayName(const std::string& name) {
    auto o = std::make_shared<Outcome<std::string>>();
    client.SetDisplayName(name, OnValue(o), OnError(o));
    return Wait(o);
}

Outcome<eng::UtcTime> Caller::GetServerTime() {
    auto o = std::make_shared<Outcome<eng::UtcTime>>();
    client.GetServerTime(OnValue(o), OnError(o));
    return Wait(o);
}

Outcome<svc::PlayerData> Caller::ReadPlayerData() {
    auto o = std::make_shared<Outcome<svc::PlayerData>>();
    client.ReadPlayerData(OnValue(o), OnError(o));
    return Wait(o);
}

Outcome<bool> Caller::WritePlayerData(const svc::PlayerData& data) {
    auto o = std::make_shared<Outcome<bool>>();
    client.WritePlayerData(data, OnDone(o), OnError(o));
    return Wait(o);
}

Outcome<bool> Caller::UpdateStatistics(const std::vector<svc::StatisticUpdate>& statistics) {
    auto o = std::make_shared<Outcome<bool>>();
    client.UpdateStatistics(statistics, OnDone(o), OnError(o));
    return Wait(o);
}

Outcome<bool> Caller::WriteEvent(const std::string& name, const svc::EventBody& body) {
    auto o = std::make_shared<Outcome<bool>>();
    client.WriteEvent(name, body, OnDone(o), OnError(o));
    return Wait(o);
}

// Runs an operation with fixed sample arguments and keeps just its error, so a test can treat the
// operations alike. The switch has no default, which lets the compiler warn when a new operation
// is not handled here.
std::optional<svc::BackendError> Caller::ErrorOf(svc::Operation operation) {
    switch (operation) {
        case svc::Operation::SignIn:
            return SignIn("contract-device").error;
        case svc::Operation::SetDisplayName:
            return SetDisplayName("HappyWolf7").error;
        case svc::Operation::GetServerTime:
            return GetServerTime().error;
        case svc::Operation::ReadPlayerData:
            return ReadPlayerData().error;
        case svc::Operation::WritePlayerData:
            return WritePlayerData({{"SaveData", "{}"}}).error;
        case svc::Operation::UpdateStatistics:
            return UpdateStatistics({{"GameCount", 1}}).error;
        case svc::Operation::WriteEvent:
            return WriteEvent("level_success", {{"level", std::int64_t{1}}}).error;
    }
    return svc::BackendError::Make(-1, "Error", "no such operation");
}

// The socket belongs to the kinds that never answer, the server and thread to Kind::Answer; -1
// means that no socket is held.
struct FaultyBackend::Impl {
    int fd = -1;
    httplib::Server server;
    std::thread thread;
};

// Answer replies to any GET or POST with the same status and body. Silent takes connections but
// never replies, so a client runs into its own timeout. Down leaves a port where nobody listens,
// so connecting is refused.
FaultyBackend::FaultyBackend(Kind kind, int status, std::string body) : impl(std::make_unique<Impl>()) {
    if (kind == Kind::Answer) {
        const auto answer = [status, body = std::move(body)](const httplib::Request&,
                                                             httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        };
        impl->server.Get(".*", answer);
        impl->server.Post(".*", answer);
        // Binding happens before the thread starts, so port is already known when the constructor
        // returns.
        port = impl->server.bind_to_any_port("127.0.0.1");
        impl->thread = std::thread([this] { impl->server.listen_after_bind(); });
        return;
    }
    // A port of our own, listened on but never accepted from, or closed again at once.
    impl->fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one; getsockname below reads which one it chose.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(impl->fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The kernel completes connections for a listening socket by itself, up to the backlog, so
    // clients connect although nothing calls accept.
    if (kind == Kind::Silent) listen(impl->fd, 16);
    socklen_t n = sizeof a;
    getsockname(impl->fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
    if (kind == Kind::Down) {
        close(impl->fd);
        impl->fd = -1;
    }
}

// The thread runs inside impl->server, so it has to be stopped and joined before impl is
// destroyed.
FaultyBackend::~FaultyBackend() {
    if (impl->thread.joinable()) {
        impl->server.stop();
        impl->thread.join();
    }
    if (impl->fd >= 0) close(impl->fd);
}

// Sends one request without the client library under test. Any method other than GET goes out as a
// POST, the body is ignored for GET, and status 0 with an empty body means that no response came.
svc::WireAnswer RawHttp(int port, std::string_view method, std::string_view path, std::string_view body,
                        std::string_view authorization) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(20);
    httplib::Headers headers;
    if (!authorization.empty()) headers.emplace("Authorization", std::string(authorization));
    httplib::Result r = method == "GET"
                            ? client.Get(std::string(path), headers)
                            : client.Post(std::string(path), headers, std::string(body), "application/json");
    if (!r) return {0, ""};
    return {r->status, r->body};
}

// Starts the program with its standard output on a pipe and waits up to 15 s for the first line.
// If the pipe cannot be made or the line never comes, firstLine stays without a usable address and
// Port() gives 0.
BackendProcess::BackendProcess(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args{KELDWYN_BACKEND_BIN};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // These pointers refer into args, which must not change or go away before execv; the list has
    // to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and buffers that the child
        // copied from the test program.
        _exit(127);
    }
    // The parent must drop its write end, or a child that dies early would never show up as end of
    // file and the loop would run to its deadline.
    close(out[1]);
    // The first line, within a few seconds (the server prints it once it listens).
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    char c = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // Polling in slices of 100 ms keeps the deadline in force while the child prints nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        if (read(out[0], &c, 1) != 1 || c == '\n') break;
        firstLine += c;
    }
    close(out[0]);
}

BackendProcess::~BackendProcess() {
    Stop();
}

// Takes what follows the last colon, so "listening on host:40123" gives 40123 and colons inside
// the host part do no harm. Any other first line gives 0.
int BackendProcess::Port() const {
    const auto colon = firstLine.rfind(':');
    if (!firstLine.starts_with("listening on ") || colon == std::string::npos) return 0;
    return std::atoi(firstLine.c_str() + colon + 1);
}

// Polls until the child ends and returns its exit code, or 128 plus the signal number: a child
// ended by SIGKILL, signal 9, gives 137. Returns -1 if it is still running at the limit. Once the
// child is reaped, later calls return the stored status.
int BackendProcess::WaitExit(std::chrono::milliseconds limit) {
    if (pid <= 0) return status;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int s = 0;
        if (waitpid(pid, &s, WNOHANG) == pid) {
            // After reaping, the system may give this process id to another program, so it must
            // not be waited for or signalled again.
            pid = -1;
            status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
            return status;
        }
        std::this_thread::sleep_for(5ms);
    }
    return -1;
}

// Asks with SIGTERM first and uses SIGKILL only after 10 s. Calling it again is harmless, which
// lets the destructor follow a Stop() made by the test.
int BackendProcess::Stop() {
    if (pid <= 0) return status;
    kill(pid, SIGTERM);
    if (WaitExit(10s) < 0) {
        kill(pid, SIGKILL);
        WaitExit(10s);
    }
    return status;
}

namespace {

// Looks in the versioned folders first, then along PATH, and accepts only a folder that has both
// programs. Among several versions the greatest path wins, such as 16 over 15. The error code
// makes a missing base folder count as empty.
std::optional<fs::path> PostgresBin() {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "postgres"))
            found.push_back(entry.path() / "bin");
    if (!found.empty()) return *std::max_element(found.begin(), found.end());
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string d; std::getline(dirs, d, ':');)
            if (fs::exists(fs::path(d) / "initdb") && fs::exists(fs::path(d) / "postgres"))
                return fs::path(d);
    }
    return std::nullopt;
}

// Runs a program in a child, as user (when set), with its output in a log file; the child of a
// long-lived server gets stopped if this process dies first.
int Spawn(const std::vector<std::string>& args, const std::optional<passwd>& user, const fs::path& log,
          bool stopWithParent) {
    // Everything the child needs is made before the fork: a child of a threaded process may not allocate.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string logPath = log.string();
    // Remembered so that the child can tell whether its parent died before prctl took effect; in
    // that case getppid() differs and no signal would ever come.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    // The group changes first, because a process that has given up root may no longer change it.
    // The exit codes 125, 126 and 127 tell the failed steps apart.
    if (user && (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) _exit(126);
    // After the change of user, which clears it.
    if (stopWithParent && (prctl(PR_SET_PDEATHSIG, SIGINT) != 0 || getppid() != parent)) _exit(125);
    execv(argv[0], argv.data());
    _exit(127);
}

// Keeps the last 800 bytes, where the reason for a failure usually stands: a log of 1000 bytes is
// cut to start at byte 200. A missing log gives an empty text.
std::string Tail(const fs::path& log) {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    return text.size() > 800 ? text.substr(text.size() - 800) : text;
}

}  // namespace

// Tries to start the cluster once per process. A failure is remembered with its reason, so later
// tests get null at once instead of waiting through another start. A candidate that failed is
// destroyed here, which cleans up its process and folder.
PostgresCluster* PostgresCluster::Shared(std::string& why) {
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto candidate = std::unique_ptr<PostgresCluster>(new PostgresCluster());
        if (candidate->Start(failure)) cluster = std::move(candidate);
    }
    why = failure;
    return cluster.get();
}

// Marks the running test as failed when there is no cluster and still returns null, so callers
// have to check the pointer.
PostgresCluster* PostgresCluster::Get() {
    std::string why;
    auto* cluster = Shared(why);
    if (!cluster) ADD_FAILURE() << "No PostgreSQL cluster for the tests: " << why;
    return cluster;
}

bool PostgresCluster::Start(std::string& why) {
    const auto bin = PostgresBin();
    if (!bin) {
        why =
            "the PostgreSQL server programs (initdb, postgres) are not installed; scripts/setup installs the "
            "package postgresql";
        return false;
    }
    std::optional<passwd> user;
    // PostgreSQL refuses to run as root, so a root test process runs both programs as the postgres
    // user.
    if (geteuid() == 0) {
        const passwd* p = getpwnam("postgres");
        if (!p) {
            why =
                "running as root needs the user \"postgres\" (made by the postgresql package) to run the "
                "server";
            return false;
        }
        // getpwnam returns storage that later calls may overwrite, so the entry is copied; only
        // its numeric ids are used afterwards.
        user = *p;
    }
    // The server's socket goes into this folder too, and Linux limits a socket path to about 107
    // bytes, so the path has to stay short.
    char pattern[] = "/tmp/keldwyn-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
        why = "no temporary folder";
        return false;
    }
    dir = pattern;
    // mkdtemp makes the folder accessible to its owner only, so the other user could not enter it
    // without this.
    if (user && chown(dir.c_str(), user->pw_uid, user->pw_gid) != 0) {
        why = "cannot hand the temporary folder to the postgres user";
        return false;
    }
    const fs::path log = dir / "server.log";
    const int init = Spawn({(*bin / "initdb").string(), "-D", (dir / "data").string(), "-A", "trust", "-U",
                            "keldwyn", "-E", "UTF8", "--locale=C", "--no-sync"},
                           user, dir / "initdb.log", false);
    int status = 0;
    // Waits for initdb to finish, as the server needs the complete data folder. A child that could
    // not switch user or start the program exits with a nonzero code and is caught here as well.
    if (init < 0 || waitpid(init, &status, 0) != init || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "initdb failed: " + Tail(dir / "initdb.log");
        return false;
    }
    // A throwaway cluster: nothing needs to survive a crash, so nothing waits for the disk.
    pid = Spawn({(*bin / "postgres").string(), "-D", (dir / "data").string(), "-k", dir.string(), "-p",
                 "5432", "-c", "listen_addresses=", "-c", "fsync=off", "-c", "synchronous_commit=off", "-c",
                 "full_page_writes=off", "-c", "max_connections=300"},
                user, log, true);
    // A host that is a folder means a Unix socket there. The server has no TCP address, so the
    // port only names the socket file, and clusters of parallel test processes do not collide.
    const std::string conninfo = "host=" + dir.string() + " port=5432 user=keldwyn dbname=postgres";
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // A started process does not yet accept connections, so the server is asked until it says that
    // it does.
    while (PQping(conninfo.c_str()) != PQPING_OK) {
        int s = 0;
        // A server that has already exited is noticed at once, with its log, instead of after 30
        // s. Clearing pid keeps the destructor from signalling a reaped process.
        if (waitpid(pid, &s, WNOHANG) == pid) {
            pid = -1;
            why = "the PostgreSQL server stopped at start: " + Tail(log);
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            why = "the PostgreSQL server did not start within 30 s: " + Tail(log);
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

PostgresCluster::~PostgresCluster() {
    if (pid > 0) {
        // SIGINT makes PostgreSQL drop its open connections and shut down; SIGTERM would wait for
        // the clients to leave.
        kill(pid, SIGINT);
        int s = 0;
        // The folder may go only after the server has ended, since it still writes there while
        // shutting down.
        waitpid(pid, &s, 0);
    }
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}

// The host part stays empty and the socket folder goes into the query, so the database t1 gives a
// URL with "/t1?host=" and the folder.
std::string PostgresCluster::Url(std::string_view database) const {
    return "postgresql://keldwyn@/" + std::string(database) + "?host=" + dir.string() + "&port=5432";
}

// Names count up as t1, t2 and so on within this cluster. The command runs over a connection to
// the postgres database, which initdb creates.
std::string PostgresCluster::NewDatabase() {
    const std::string name = "t" + std::to_string(++databases);
    PGconn* c = PQconnectdb(Url("postgres").c_str());
    PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
    // The text is copied because libpq frees it with the connection. A failed connect ends up here
    // too: PQexec then gives no result, whose status counts as a fatal error.
    const std::string error = PQresultStatus(r) == PGRES_COMMAND_OK ? "" : PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    if (!error.empty()) throw std::runtime_error("CREATE DATABASE failed: " + error);
    return Url(name);
}

}  // namespace svctest
