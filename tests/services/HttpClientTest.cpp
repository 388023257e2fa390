// What the game's clients do when the network or the server misbehaves: every call still ends, in the
// order it was made, and nothing hangs.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "engine/core/MainLoop.h"
#include "services/backend/HttpBackendClient.h"
#include "services/backend/LocalBackendClient.h"
#include "services/core/BackendCore.h"
#include "services/core/SqliteStore.h"
#include "services/server/HttpServer.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

using namespace std::chrono_literals;
using svc::BackendCode;
using svc::Operation;

// Puts the game's clients in front of servers that refuse, stay silent, answer nonsense, restart
// or are slow, and checks that each call ends with the right code and in good time. SilentServer
// and ClosedPort supply the addresses for the first cases, a small httplib server sends crafted
// answers, and the later tests run the real server core on a SQLite file. Most calls go through a
// Caller, one at a time. Where queueing is the point, the tests call the client directly and then
// let the main loop deliver the results.
constexpr int Code(BackendCode c) {
    return static_cast<int>(c);
}

// A loopback socket that listens but never accepts: connections complete, requests are never answered.
class SilentServer {
public:
    // The port is left at 0, so the system picks a free one and tests running side by side do not
    // collide; getsockname then tells which it was. listen is enough for the kernel to complete
    // connections, so a client gets connected and then waits for its answer.
    SilentServer() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd, 16);
        socklen_t n = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        // The address holds the port in network byte order.
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd); }
    int port = 0;

private:
    int fd = -1;
};

// A port where nothing listens (it was free a moment ago).
int ClosedPort() {
    // The port is copied out before the destructor closes the socket, so on return nothing listens
    // there.
    SilentServer s;
    return s.port;
}

std::string Url(int port) {
    return "http://127.0.0.1:" + std::to_string(port);
}

class HttpClient : public ::testing::Test {
protected:
    void SetUp() override { eng::MainLoop::BindToCurrentThread(); }
};

TEST_F(HttpClient, ARefusedConnectionFailsEveryCallAtOnce) {
    auto client = svc::MakeHttpBackendClient(Url(ClosedPort()));
    svctest::Caller c(*client);
    const auto start = std::chrono::steady_clock::now();
    const auto signIn = c.SignIn("device");
    EXPECT_EQ(signIn.Code(), Code(BackendCode::ConnectionFailed));
    EXPECT_EQ(signIn.error->report, "ConnectionFailed (2000): the backend cannot be reached");
    EXPECT_EQ(c.CodeOf(Operation::WritePlayerData), Code(BackendCode::ConnectionFailed));
    // Bounds both calls together, so a client that waited or kept retrying after a refusal would
    // fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(HttpClient, AServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    // With these limits the two calls should take well under the 5 s checked below; the rest is
    // room for a slow machine.
    auto client = svc::MakeHttpBackendClient(Url(silent.port), {500ms, 300ms});
    svctest::Caller c(*client);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(c.SignIn("device").Code(), Code(BackendCode::TimedOut));
    EXPECT_EQ(c.CodeOf(Operation::GetServerTime), Code(BackendCode::TimedOut));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(HttpClient, ClosingTheClientEndsTheCallUnderWayAndFailsTheQueuedOnes) {
    SilentServer silent;
    // The 60 s limit is what gives the test its meaning: a close that finishes within 3 s cannot
    // have waited for the time-out.
    auto client = svc::MakeHttpBackendClient(Url(silent.port), {1s, 60s});
    std::vector<int> codes;
    auto record = [&](const svc::BackendError& e) { codes.push_back(e.code); };
    // Only the error callbacks record anything, so a call that succeeded or was dropped would
    // leave fewer than three codes.
    client->GetServerTime([](eng::UtcTime) {}, record);
    client->WritePlayerData(
        {{"SaveData", "1"}}, [] {}, record);
    client->ReadPlayerData([](const svc::PlayerData&) {}, record);
    std::this_thread::sleep_for(100ms);  // the first call is waiting for its answer
    const auto start = std::chrono::steady_clock::now();
    // Destroying the client has to break off the wait of the first call and fail the two still
    // queued.
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // Callbacks run on the main loop, so it is drained before codes is read. The client is already
    // gone by then, and its calls still have to be reported.
    eng::MainLoop::Drain();
    EXPECT_EQ(codes, std::vector<int>(3, Code(BackendCode::ClientClosed)));
}

TEST_F(HttpClient, AnswersThatAreNotTheBackendsAreMalformed) {
    httplib::Server odd;
    // An empty object is valid JSON but names no player and no ticket.
    odd.Post("/v1/sign-in", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    odd.Get("/v1/time", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"time":"noon"})", "application/json");
    });
    odd.Get("/v1/data", [](const httplib::Request&, httplib::Response& res) {
        res.status = 502;
        res.set_content("<html>Bad gateway</html>", "text/html");
    });
    odd.Post("/v1/data", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        // A hostile message: long, multi-line, with control characters.
        res.set_content(
            R"({"code":1500,"error":"Oops","message":")" + std::string(1000, 'x') + R"(\n\u0007"})",
            "application/json");
    });
    // Binding on this thread gives the port number before the serving thread starts.
    const int port = odd.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { odd.listen_after_bind(); });
    {
        // The enclosing block destroys the client before the server is stopped, so no idle
        // connection is left to hold the stop up.
        auto client = svc::MakeHttpBackendClient(Url(port));
        svctest::Caller c(*client);
        EXPECT_EQ(c.SignIn("device").Code(), Code(BackendCode::MalformedAnswer));
        EXPECT_EQ(c.GetServerTime().Code(), Code(BackendCode::MalformedAnswer));
        const auto read = c.ReadPlayerData();
        EXPECT_EQ(read.Code(), Code(BackendCode::MalformedAnswer));
        EXPECT_EQ(read.error->message, "the backend answered HTTP 502 without an error report");
        const auto write = c.WritePlayerData({{"SaveData", "x"}});
        // Unlike the page sent with HTTP 502, this body is an error report, so its own code is
        // kept and only its text is cut and cleaned.
        EXPECT_EQ(write.Code(), 1500);
        EXPECT_LT(write.error->report.size(), 400u);
        EXPECT_EQ(write.error->report.find('\n'), std::string::npos);
    }
    odd.stop();
    // The thread has to be joined before it is destroyed, or the program ends. That is why the
    // checks above are EXPECTs: a failed ASSERT would return past this line.
    serving.join();
}

TEST_F(HttpClient, OnlyBackendAddressesAreTaken) {
    // A final slash, a missing port, https and an IPv6 address in brackets are all accepted.
    for (const char* url : {"http://127.0.0.1:8080", "http://localhost:8080/", "https://backend.example.org",
                            "http://[::1]:9000"})
        EXPECT_TRUE(svc::IsBackendUrl(url)) << url;
    // Among the refused are ports outside 1 to 65535, and addresses with a path, a user or a
    // query.
    for (const char* url :
         {"", "127.0.0.1:8080", "ftp://host", "http://", "http://host:0", "http://host:65536",
          "http://host:80/v1", "http://user@host", "http://host:80?x", "file:///etc/passwd"})
        EXPECT_FALSE(svc::IsBackendUrl(url)) << url;
    // A bad address gives a null pointer and not a client that fails, so callers have to check for
    // it.
    EXPECT_EQ(svc::MakeHttpBackendClient("not a url"), nullptr);
}

TEST_F(HttpClient, TheSessionOutlivesAServerRestartOnTheSameStore) {
    svctest::TempDir dir;
    auto first = std::make_shared<svc::BackendCore>(svc::OpenSqliteStore(dir.File("b.db")), nullptr);
    svc::HttpServerOptions options;
    options.keepAliveSeconds = 1;  // stopping waits for the client's idle connection to close
    auto server = std::make_unique<svc::HttpServer>(first, options);
    ASSERT_TRUE(server->Start());
    // Remembered because the client keeps this address and the second server has to come back on
    // the same port.
    const int port = server->Port();
    auto client = svc::MakeHttpBackendClient(Url(port));
    svctest::Caller c(*client);
    ASSERT_TRUE(c.SignIn("device").value);
    ASSERT_TRUE(c.WritePlayerData({{"SaveData", "1"}}).value);
    // The server goes before the core that it serves.
    server.reset();
    first.reset();
    // Offline meanwhile, then a new server process on the same store and port.
    EXPECT_EQ(c.CodeOf(Operation::ReadPlayerData), Code(BackendCode::ConnectionFailed));
    auto second = std::make_shared<svc::BackendCore>(svc::OpenSqliteStore(dir.File("b.db")), nullptr);
    options.port = port;
    svc::HttpServer again(second, options);
    ASSERT_TRUE(again.Start());
    // There was no new sign-in: the client still sends its old ticket, and the second core has to
    // find it in the store.
    EXPECT_EQ(c.ReadPlayerData().value, (svc::PlayerData{{"SaveData", "1"}}));
    // Without this the server, declared later, would be destroyed first and would wait for the
    // client's idle connection.
    client.reset();
}

enum class Queued { InProcess, Http };

class OrderedUploads : public ::testing::TestWithParam<Queued> {};

INSTANTIATE_TEST_SUITE_P(Clients, OrderedUploads, ::testing::Values(Queued::InProcess, Queued::Http),
                         [](const auto& info) { return info.param == Queued::Http ? "Http" : "InProcess"; });

TEST_P(OrderedUploads, ASlowUploadIsNeverOvertakenByANewerOne) {
    eng::MainLoop::BindToCurrentThread();
    svctest::TempDir dir;
    auto core = std::make_shared<svc::BackendCore>(svc::OpenSqliteStore(dir.File("b.db")), nullptr);
    std::unique_ptr<svc::HttpServer> server;
    // Declared after the server, so it is destroyed before it.
    std::unique_ptr<svc::BackendClient> client;
    if (GetParam() == Queued::Http) {
        server = std::make_unique<svc::HttpServer>(core, svc::HttpServerOptions{});
        ASSERT_TRUE(server->Start());
        client = svc::MakeHttpBackendClient(Url(server->Port()));
    } else {
        client = svc::MakeLocalBackendClient(core);
    }
    svctest::Caller c(*client);
    const auto signedIn = c.SignIn("device");
    ASSERT_TRUE(signedIn.value);

    // The oldest upload waits 300 ms at the server; the newer ones are made while it waits.
    core->ArmFault(Operation::WritePlayerData, 1, 0, 300);
    // The fault armed above slows one call only, and its code 0 lets that call succeed after the
    // wait.
    std::vector<std::string> done;
    for (const char* save : {"save 1", "save 2", "save 3"}) {
        // save is captured by value because the loop variable is gone when the callback runs. An
        // error puts its report into the same list, so the comparison below shows it.
        client->WritePlayerData(
            {{"SaveData", save}}, [&done, save] { done.push_back(save); },
            [&done](const svc::BackendError& e) { done.push_back(e.report); });
    }
    ASSERT_TRUE(svctest::PumpUntil([&] { return done.size() == 3; }));
    EXPECT_EQ(done, (std::vector<std::string>{"save 1", "save 2", "save 3"}));
    // The callbacks could come in order even if the writes did not, so the last value in the store
    // is checked as well.
    EXPECT_EQ(core->GetStore()->ReadData(signedIn.value->playerId).at("SaveData"), "save 3");
}

}  // namespace
