// The contract every backend client keeps, run against the three the game has: in process, over HTTP
// and the scripted fake (answered here by the same server core); on SQLite in services_tests and on
// PostgreSQL in services_postgres_tests.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainLoop.h"
#include "engine/platform/Clock.h"
#include "services/backend/FakeBackendClient.h"
#include "services/backend/HttpBackendClient.h"
#include "services/backend/Limits.h"
#include "services/backend/LocalBackendClient.h"
#include "services/core/BackendCore.h"
#include "services/server/HttpServer.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

using namespace std::chrono_literals;
using svc::BackendCode;
using svc::Operation;
using svctest::Caller;

// Runs one set of test bodies against each kind of client, so a behaviour that one client has and
// another lacks shows up as a failed instance of the same test. The fixture builds one server core
// over a temporary store and a clock that the tests move by hand. NewClient makes clients that all
// end at that core, and CallerOf wraps one so that a test can wait for a call and read its value
// or error. Several tests then look past the client into the store, to check what was really kept.
enum class ClientKind { InProcess, Http, Fake };

// gtest puts this text into the test's name, so it has to be unique per kind and hold only
// letters, digits and underscores. The last return serves a value outside the enum.
std::string KindName(const ::testing::TestParamInfo<ClientKind>& info) {
    switch (info.param) {
        case ClientKind::InProcess:
            return "InProcess";
        case ClientKind::Http:
            return "Http";
        case ClientKind::Fake:
            return "Fake";
    }
    return "Unknown";
}

// A Caller reports codes as plain ints with 0 for success, so the expected codes are turned into
// ints too.
constexpr int Code(BackendCode c) {
    return static_cast<int>(c);
}

// The .589 matters: a time that lost its milliseconds on the way would no longer equal this and
// ServerTimeIsTheServersClock would fail.
const eng::UtcTime kStart = *eng::ParseUtc("2025-03-14T09:26:53.589Z");

// gtest makes a new fixture object for each test, so clock, core and clients are not shared
// between tests.
class Contract : public ::testing::TestWithParam<ClientKind> {
protected:
    void SetUp() override {
        // The thread that runs the test plays the main loop. SetUp and the test body run on the
        // same thread, so binding here covers both.
        eng::MainLoop::BindToCurrentThread();
        core = std::make_shared<svc::BackendCore>(svctest::OpenTestStore(dir), clock);
        // Only the HTTP clients need a listening server; the other two kinds reach the core
        // without one. A failed ASSERT here also keeps gtest from running the test body.
        if (GetParam() == ClientKind::Http) {
            server = std::make_unique<svc::HttpServer>(core, svc::HttpServerOptions{});
            ASSERT_TRUE(server->Start());
        }
    }

    // The client belongs to the fixture. The reference stays good when a later call grows the
    // vector, because only the owning pointers move, not the clients; tests with two players rely
    // on this.
    svc::BackendClient& NewClient() {
        switch (GetParam()) {
            case ClientKind::InProcess:
                clients.push_back(svc::MakeLocalBackendClient(core));
                break;
            case ClientKind::Http:
                clients.push_back(
                    svc::MakeHttpBackendClient("http://127.0.0.1:" + std::to_string(server->Port())));
                break;
            case ClientKind::Fake: {
                auto fake = std::make_unique<svc::FakeBackendClient>();
                // The raw pointer is taken before ownership moves away, because clients holds the
                // base type and ServeAll is called on the fake type.
                fakes.push_back(fake.get());
                clients.push_back(std::move(fake));
                break;
            }
        }
        return *clients.back();
    }

    // The hook lets the fakes be served while the Caller waits. For the in-process and HTTP kinds
    // the list of fakes is empty and the hook does nothing. It captures this, so a Caller must not
    // outlive the fixture.
    Caller CallerOf(svc::BackendClient& client) {
        return Caller(client, [this] { ServeFakes(); });
    }
    void ServeFakes() {
        for (auto* fake : fakes)
            fake->ServeAll(*core);
    }
    // Reads the store directly, so a check does not depend on the client under test.
    svc::Store& Store() { return *core->GetStore(); }

    // Members are destroyed in reverse order: the clients go first, then the server, then the
    // core, and the directory last. Moving a declaration could take a server away from a live
    // client.
    svctest::TempDir dir;
    std::shared_ptr<svctest::TestClock> clock = std::make_shared<svctest::TestClock>(kStart);
    std::shared_ptr<svc::BackendCore> core;
    std::unique_ptr<svc::HttpServer> server;
    // Not owned: these point at clients held in the vector below.
    std::vector<svc::FakeBackendClient*> fakes;
    std::vector<std::unique_ptr<svc::BackendClient>> clients;
};

INSTANTIATE_TEST_SUITE_P(Clients, Contract,
                         ::testing::Values(ClientKind::InProcess, ClientKind::Http, ClientKind::Fake),
                         KindName);

TEST_P(Contract, SignInCreatesTheAccountOnceAndFindsItAgain) {
    auto c = CallerOf(NewClient());
    const auto first = c.SignIn("6f1c2a3e-0d4b-4c59-9a8e-5d2f7b1e3c40");
    // The streamed text is evaluated only when the assertion fails, so error is read only when
    // there is no value.
    ASSERT_TRUE(first.value) << first.error->report;
    EXPECT_TRUE(first.value->newlyCreated);
    EXPECT_FALSE(first.value->playerId.empty());

    const auto again = c.SignIn("6f1c2a3e-0d4b-4c59-9a8e-5d2f7b1e3c40");
    ASSERT_TRUE(again.value);
    EXPECT_FALSE(again.value->newlyCreated);
    EXPECT_EQ(again.value->playerId, first.value->playerId);

    const auto other = c.SignIn("a-second-device");
    ASSERT_TRUE(other.value);
    EXPECT_TRUE(other.value->newlyCreated);
    EXPECT_NE(other.value->playerId, first.value->playerId);
}

TEST_P(Contract, SignInWithoutAccountCreationLeavesUnknownDevicesOut) {
    auto c = CallerOf(NewClient());
    EXPECT_EQ(c.SignIn("never-seen", false).Code(), Code(BackendCode::AccountNotFound));
    // Nothing was made by the refusal: the first sign-in that may create still creates.
    const auto created = c.SignIn("never-seen", true);
    ASSERT_TRUE(created.value);
    EXPECT_TRUE(created.value->newlyCreated);
    // The same sign-in that was refused above now finds the account, so the flag forbids creating
    // one and not signing in.
    EXPECT_TRUE(c.SignIn("never-seen", false).value);
}

// The operations that need a session ticket. SignIn is missing because it is the call that hands
// the ticket out.
constexpr Operation kTicketed[] = {Operation::SetDisplayName,   Operation::GetServerTime,
                                   Operation::ReadPlayerData,   Operation::WritePlayerData,
                                   Operation::UpdateStatistics, Operation::WriteEvent};

TEST_P(Contract, EveryCallBeforeASignInAnswersNotAuthenticated) {
    auto c = CallerOf(NewClient());
    for (const Operation op : kTicketed)
        EXPECT_EQ(c.CodeOf(op), Code(BackendCode::NotAuthenticated)) << svc::Info(op).name;
}

TEST_P(Contract, TicketsLastADayThenAnswerInvalidSessionTicket) {
    auto c = CallerOf(NewClient());
    ASSERT_TRUE(c.SignIn("device").value);
    // The ticket dates from kStart, as the clock moves only through Advance. It still works at 24
    // h less 1 ms and is refused at exactly 24 h. The successful call in between also shows that
    // using a ticket does not prolong it.
    clock->Advance(24h - 1ms);
    EXPECT_EQ(c.CodeOf(Operation::GetServerTime), 0);
    clock->Advance(1ms);
    for (const Operation op : kTicketed)
        EXPECT_EQ(c.CodeOf(op), Code(BackendCode::InvalidSessionTicket)) << svc::Info(op).name;
    // A new sign-in is the way back.
    ASSERT_TRUE(c.SignIn("device").value);
    EXPECT_EQ(c.CodeOf(Operation::ReadPlayerData), 0);
}

TEST_P(Contract, ExpiringEveryTicketEndsEverySession) {
    auto a = CallerOf(NewClient());
    auto b = CallerOf(NewClient());
    ASSERT_TRUE(a.SignIn("device-a").value);
    ASSERT_TRUE(b.SignIn("device-b").value);
    core->ExpireAllTickets();
    EXPECT_EQ(a.CodeOf(Operation::GetServerTime), Code(BackendCode::InvalidSessionTicket));
    EXPECT_EQ(b.CodeOf(Operation::WritePlayerData), Code(BackendCode::InvalidSessionTicket));
}

TEST_P(Contract, PlayerDataRoundTripsAndWritesMergeKeys) {
    auto c = CallerOf(NewClient());
    ASSERT_TRUE(c.SignIn("device").value);
    // A player who has written nothing reads an empty map, not an error.
    EXPECT_EQ(c.ReadPlayerData().value, svc::PlayerData{});

    // Exactly kMaxValueBytes is still accepted; RefusedWritesLeaveTheDataAsItWas tries one byte
    // more.
    const std::string largest(svc::kMaxValueBytes, 'x');
    // The value is itself JSON, with quotes, backslashes and characters of two and four UTF-8
    // bytes, so it comes back equal only if escaping and encoding survive the trip.
    ASSERT_TRUE(
        c.WritePlayerData({{"SaveData", "{\"saveId\":3,\"name\":\"Ævar \\\"the\\\" 🐉\"}"}, {"Empty", ""}})
            .value);
    // Names one old key and one new one. Empty is replaced, Largest is added, and SaveData, which
    // is not named, has to stay.
    ASSERT_TRUE(c.WritePlayerData({{"Empty", "now set"}, {"Largest", largest}}).value);
    const auto read = c.ReadPlayerData();
    ASSERT_TRUE(read.value);
    const svc::PlayerData expected{{"SaveData", "{\"saveId\":3,\"name\":\"Ævar \\\"the\\\" 🐉\"}"},
                                   {"Empty", "now set"},
                                   {"Largest", largest}};
    EXPECT_EQ(*read.value, expected);
}

TEST_P(Contract, APlayerReadsAndWritesOnlyItsOwnData) {
    auto a = CallerOf(NewClient());
    auto b = CallerOf(NewClient());
    ASSERT_TRUE(a.SignIn("device-a").value);
    ASSERT_TRUE(b.SignIn("device-b").value);
    ASSERT_TRUE(a.WritePlayerData({{"SaveData", "A's save"}}).value);
    // Read before b has written anything, so a save of a's that leaked across would be seen.
    EXPECT_EQ(b.ReadPlayerData().value, svc::PlayerData{});
    ASSERT_TRUE(b.WritePlayerData({{"SaveData", "B's save"}}).value);
    EXPECT_EQ(a.ReadPlayerData().value, (svc::PlayerData{{"SaveData", "A's save"}}));
    EXPECT_EQ(b.ReadPlayerData().value, (svc::PlayerData{{"SaveData", "B's save"}}));
}

TEST_P(Contract, DisplayNameAnswersTheNameKept) {
    auto c = CallerOf(NewClient());
    const auto signedIn = c.SignIn("device");
    ASSERT_TRUE(signedIn.value);
    EXPECT_EQ(c.SetDisplayName("MightyWizard99998").value, "MightyWizard99998");
    EXPECT_EQ(c.SetDisplayName("").Code(), Code(BackendCode::InvalidDisplayName));
    EXPECT_EQ(c.SetDisplayName(std::string(33, 'n')).Code(), Code(BackendCode::InvalidDisplayName));
    // Read after the two refusals, so it also shows that a refused name does not replace the kept
    // one.
    EXPECT_EQ(Store().ReadDisplayName(signedIn.value->playerId), "MightyWizard99998");
}

TEST_P(Contract, ServerTimeIsTheServersClock) {
    auto c = CallerOf(NewClient());
    ASSERT_TRUE(c.SignIn("device").value);
    EXPECT_EQ(c.GetServerTime().value, kStart);
    clock->Advance(90min);
    EXPECT_EQ(c.GetServerTime().value, kStart + 90min);
}

TEST_P(Contract, StatisticsKeepTheHighestLevelAndTheLastCount) {
    auto c = CallerOf(NewClient());
    const auto signedIn = c.SignIn("device");
    ASSERT_TRUE(signedIn.value);
    ASSERT_TRUE(c.UpdateStatistics({{"AdventureMaxLevel", 7}, {"GameCount", 13}}).value);
    // A lower level must not win: 7 then 3 keeps 7. GameCount goes from 13 to 2 and ends at 2.
    // Each update names one statistic and must leave the other alone.
    ASSERT_TRUE(c.UpdateStatistics({{"AdventureMaxLevel", 3}}).value);
    ASSERT_TRUE(c.UpdateStatistics({{"GameCount", 2}}).value);
    const auto stats = Store().ReadStatistics(signedIn.value->playerId);
    EXPECT_EQ(stats.at("AdventureMaxLevel"), 7);
    EXPECT_EQ(stats.at("GameCount"), 2);
}

TEST_P(Contract, EventsAreKeptWithTheirBodyAndTime) {
    auto c = CallerOf(NewClient());
    const auto signedIn = c.SignIn("device");
    ASSERT_TRUE(signedIn.value);
    ASSERT_TRUE(c.WriteEvent("level_success", {{"level", std::int64_t{7}}}).value);
    ASSERT_TRUE(
        c.WriteEvent("level_failed", {{"level", std::int64_t{8}}, {"why", std::string("boss")}}).value);
    const auto events = Store().ReadEvents(signedIn.value->playerId);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level_success");
    EXPECT_EQ(events[0].bodyJson, "{\"level\":7}");
    EXPECT_EQ(events[1].bodyJson, "{\"level\":8,\"why\":\"boss\"}");
    // The time is the server clock's, in milliseconds since the epoch. The clock has not been
    // moved, so it is still kStart.
    EXPECT_EQ(events[1].timeMs, kStart.time_since_epoch().count());
}

TEST_P(Contract, RefusedWritesLeaveTheDataAsItWas) {
    auto c = CallerOf(NewClient());
    ASSERT_TRUE(c.SignIn("device").value);
    const svc::PlayerData before{{"SaveData", "kept"}};
    ASSERT_TRUE(c.WritePlayerData(before).value);

    svc::PlayerData tooMany;
    // The bound is inclusive on purpose: with a limit of 64 this makes k0 to k64, which is 65
    // keys.
    for (int i = 0; i <= static_cast<int>(svc::kMaxKeys); ++i)
        tooMany["k" + std::to_string(i)] = "v";
    // Two of these make 1,228,800 bytes, over the 1,048,576 of 1 MiB. Each is also over 512 KiB,
    // so the case that uses them expects the limit on the whole body to be reported before the
    // limit on one value.
    const std::string half(600 * 1024, 'h');
    // Several rows pair a good SaveData with one bad entry, so a write carried out in part would
    // change what is read back. The zero character needs the explicit length 3, as a plain literal
    // would end at the zero. The invalid UTF-8 is a lead byte with nothing after it.
    const struct {
        const char* what;
        svc::PlayerData data;
        BackendCode code;
    } cases[] = {
        {"65 keys", tooMany, BackendCode::TooManyKeys},
        {"a key of 65 bytes", {{"SaveData", "new"}, {std::string(65, 'k'), "v"}}, BackendCode::KeyTooLong},
        {"a value over 512 KiB",
         {{"SaveData", std::string(svc::kMaxValueBytes + 1, 'v')}},
         BackendCode::ValueTooLarge},
        {"a body over 1 MiB", {{"SaveData", half}, {"Other", half}}, BackendCode::RequestTooLarge},
        {"an empty key", {{"SaveData", "new"}, {"", "v"}}, BackendCode::InvalidRequest},
        {"a zero character", {{"SaveData", std::string("a\0b", 3)}}, BackendCode::InvalidRequest},
        {"invalid UTF-8", {{"SaveData", "caf\xc3"}}, BackendCode::InvalidRequest},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.WritePlayerData(k.data).Code(), Code(k.code)) << k.what;
        // Read after each row, so a row that did write is named by its own failure.
        EXPECT_EQ(c.ReadPlayerData().value, before) << k.what;
    }

    // 64 keys per player in all: a write that would make 65 is refused whole.
    svc::PlayerData sixtyThree;
    // 63 new keys and the SaveData already there make exactly 64, which is allowed.
    for (int i = 0; i < 63; ++i)
        sixtyThree["k" + std::to_string(i)] = "v";
    ASSERT_TRUE(c.WritePlayerData(sixtyThree).value);
    EXPECT_EQ(c.WritePlayerData({{"SaveData", "new"}, {"one too many", "v"}}).Code(),
              Code(BackendCode::TooManyKeys));
    EXPECT_EQ(c.ReadPlayerData().value->at("SaveData"), "kept");
    // With all 64 places taken, a write to an existing key still goes through, because the limit
    // counts the keys that would result.
    EXPECT_TRUE(c.WritePlayerData({{"SaveData", "replacing a key adds none"}}).value);
}

TEST_P(Contract, CallbacksComeOnTheMainLoopInCallOrder) {
    // Uses the client directly, since a Caller would wait for each call and nothing would ever
    // queue up.
    auto& client = NewClient();
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    auto note = [&](std::string what) {
        order.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    };
    // The inner lambda copies what, because the parameter is gone by the time the callback runs.
    // Failures go into the same list as successes, so the wait below still reaches five entries
    // and the comparison shows which call failed.
    auto fail = [&](const char* what) {
        return [&, what](const svc::BackendError&) { note(std::string(what) + " failed"); };
    };
    // The calls that follow are made before the sign-in has been answered, so they succeed only if
    // its ticket is used when their turn comes.
    client.SignIn(
        "device", true, [&](const svc::SignInResult&) { note("sign-in"); }, fail("sign-in"));
    client.WritePlayerData(
        {{"SaveData", "1"}}, [&] { note("write 1"); }, fail("write 1"));
    client.WritePlayerData(
        {{"SaveData", "2"}}, [&] { note("write 2"); }, fail("write 2"));
    client.ReadPlayerData([&](const svc::PlayerData& d) { note("read " + d.at("SaveData")); }, fail("read"));
    client.GetServerTime([&](eng::UtcTime) { note("time"); }, fail("time"));
    // Nothing is delivered inside the calls: only the main loop hands results over.
    std::this_thread::sleep_for(50ms);
    ServeFakes();
    EXPECT_TRUE(order.empty());
    // The hook keeps serving the fakes during the wait. In the expected list "read 2" shows that
    // the read ran after both writes, not just that its callback came later.
    ASSERT_TRUE(svctest::PumpUntil([&] { return order.size() == 5; }, 20s, [this] { ServeFakes(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"sign-in", "write 1", "write 2", "read 2", "time"}));
    for (const auto& id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
