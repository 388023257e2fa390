// The server core and the keldwyn-backend program: what reaches them raw, as a hostile or broken client
// would send it, and what they keep.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Json.h"
#include "services/backend/LocalBackendClient.h"
#include "services/core/BackendCore.h"
#include "services/core/SqliteStore.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

using svc::BackendCode;
using svc::Operation;

// Hands raw bodies and authorization headers straight to the server core, past the checks and
// encoding of any client, and then looks at the answer, the store, the database file and the log.
// The Core fixture signs one player in and writes one key, so a test can show that a refused
// request changed nothing. The tests after it open damaged or newer store files, and the last ones
// start the backend as a process of its own and speak plain HTTP to it, which covers its
// arguments, exit codes, restart and test routes.
constexpr int Code(BackendCode c) {
    return static_cast<int>(c);
}

// Gives 0 for HTTP 200 without looking at the body, otherwise the code in the error report. A body
// that is not JSON gives -1, which no test expects, so it shows up as a plain mismatch.
int CodeOf(const svc::WireAnswer& answer) {
    if (answer.status == 200) return 0;
    auto parsed = eng::ParseJson(answer.body);
    return parsed ? (*parsed.value)["code"].get<int>() : -1;
}

// Opens a second connection to the file beside the store's own, to do what no backend call can,
// such as adding a trigger. A failed ASSERT leaves only this helper, not the test that called it.
void Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message and leaves it to the caller to free; freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A file that does not exist reads as empty text, which the test that adds a "-wal" file relies
// on.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A core over a SQLite file with one signed-in player holding one key.
class Core : public ::testing::Test {
protected:
    void SetUp() override {
        // The authorization is empty because a sign-in is what yields the ticket.
        const auto answer =
            core.Handle(Operation::SignIn, "", R"({"customId":"device-SECRET","createAccount":true})");
        ASSERT_EQ(answer.status, 200);
        const auto body = *eng::ParseJson(answer.body).value;
        ticket = body["ticket"].get<std::string>();
        player = body["playerId"].get<std::string>();
        ASSERT_EQ(Call(Operation::WritePlayerData, R"({"data":{"SaveData":"kept"}})").status, 200);
    }
    // Sends the player's valid ticket. Tests of the header itself call core.Handle directly.
    svc::WireAnswer Call(Operation op, std::string_view body) {
        return core.Handle(op, "Bearer " + ticket, body);
    }
    svc::Store& Store() { return *core.GetStore(); }

    // The order of these members matters: file is built from dir and core from file, and they are
    // initialised as declared.
    svctest::TempDir dir;
    std::string file = dir.File("backend.db");
    svc::BackendCore core{svc::OpenSqliteStore(file), nullptr};
    std::string ticket, player;
};

TEST_F(Core, MalformedRequestsAreRefusedWithNothingWrittenAndNothingRepeated) {
    // Brackets 100 deep: well-formed JSON, but still to be refused as an invalid request.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // One update with 65 entries, s0 to s64, each of them valid alone, so only their number can be
    // the reason for the refusal.
    std::string manyStats = R"({"statistics":[)";
    for (int i = 0; i < 65; ++i)
        manyStats += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","value":1})";
    manyStats += "]}";
    // The same for an event: 65 members in one body.
    std::string manyMembers = R"({"name":"level_success","body":{)";
    for (int i = 0; i < 65; ++i)
        manyMembers += std::string(i ? "," : "") + "\"m" + std::to_string(i) + "\":1";
    manyMembers += "}}";
    const struct {
        Operation op;
        std::string body;
        BackendCode code;
    } cases[] = {
        {Operation::WritePlayerData, "SECRET not json", BackendCode::InvalidRequest},
        {Operation::WritePlayerData, R"(["SECRET"])", BackendCode::InvalidRequest},
        {Operation::WritePlayerData, R"({"data":"SECRET"})", BackendCode::InvalidRequest},
        {Operation::WritePlayerData, "{\"data\":{\"SaveData\":\"SECRET \xff\"}}",
         BackendCode::InvalidRequest},
        {Operation::WritePlayerData, R"({"data":{"SaveData":"SECRET \ud800"}})", BackendCode::InvalidRequest},
        {Operation::WritePlayerData, R"({"data":{"SaveData":7}})", BackendCode::InvalidRequest},
        {Operation::WritePlayerData, R"({"data":{"SaveData":"SECRET"}} trailing)",
         BackendCode::InvalidRequest},
        {Operation::WritePlayerData, deep, BackendCode::InvalidRequest},
        {Operation::WritePlayerData, R"({"data":{"SaveData":")" + std::string(1 << 20, 'S') + "\"}}",
         BackendCode::RequestTooLarge},
        {Operation::SignIn, R"({"createAccount":true})", BackendCode::InvalidRequest},
        {Operation::SignIn, R"({"customId":")" + std::string(129, 'S') + R"(","createAccount":true})",
         BackendCode::InvalidRequest},
        {Operation::SignIn, R"({"customId":"SECRET\n","createAccount":true})", BackendCode::InvalidRequest},
        {Operation::SignIn, R"({"customId":"SECRET","createAccount":"yes"})", BackendCode::InvalidRequest},
        {Operation::SetDisplayName, R"({"displayName":"   "})", BackendCode::InvalidDisplayName},
        {Operation::SetDisplayName, R"({"displayName":"SECRET\u0007"})", BackendCode::InvalidDisplayName},
        {Operation::UpdateStatistics, R"({"statistics":[]})", BackendCode::InvalidStatistic},
        {Operation::UpdateStatistics, R"({"statistics":[{"name":"GameCount","value":2147483648}]})",
         BackendCode::InvalidStatistic},
        {Operation::UpdateStatistics, R"({"statistics":[{"name":"GameCount","value":1.5}]})",
         BackendCode::InvalidStatistic},
        {Operation::UpdateStatistics, R"({"statistics":[{"name":"GameCount","value":1},{"value":2}]})",
         BackendCode::InvalidStatistic},
        {Operation::UpdateStatistics, manyStats, BackendCode::InvalidStatistic},
        {Operation::WriteEvent, R"({"body":{"level":1}})", BackendCode::InvalidEvent},
        {Operation::WriteEvent, R"({"name":"level_success","body":["SECRET"]})", BackendCode::InvalidEvent},
        {Operation::WriteEvent, manyMembers, BackendCode::TooManyKeys},
    };
    // Started before the first request, so the lines logged while refusing can be searched below.
    eng::LogCapture log;
    for (const auto& k : cases) {
        const auto answer = Call(k.op, k.body);
        // Only the first 80 characters are shown, to keep the 1 MiB body out of a failure message.
        EXPECT_EQ(CodeOf(answer), Code(k.code)) << svc::Info(k.op).name << ": " << k.body.substr(0, 80);
        EXPECT_EQ(answer.body.find("SECRET"), std::string::npos) << answer.body;
    }
    // Checked once after all rows: the fixture's key is unchanged, and the good first entry of the
    // refused update was not stored.
    EXPECT_EQ(Store().ReadData(player), (svc::PlayerData{{"SaveData", "kept"}}));
    EXPECT_TRUE(Store().ReadStatistics(player).empty());
    EXPECT_TRUE(Store().ReadEvents(player).empty());
    EXPECT_EQ(Store().ReadDisplayName(player), std::nullopt);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

TEST_F(Core, OnlyAWellFormedKnownTicketOpensASession) {
    // Has the shape of a ticket, 64 lower-case hex digits, but was never issued. It is the one row
    // that gets as far as InvalidSessionTicket; a header of the wrong shape counts as no sign-in
    // at all.
    const std::string unknown(64, 'a');
    // Cutting a character leaves 63 and adding one makes 65. The row with two spaces has the same
    // total length as a good header, so a check of length alone would let it in. Upper-case digits
    // and a final g are refused too.
    const struct {
        std::string authorization;
        BackendCode code;
    } cases[] = {
        {"", BackendCode::NotAuthenticated},
        {"Bearer", BackendCode::NotAuthenticated},
        {"Bearer " + ticket.substr(1), BackendCode::NotAuthenticated},
        {"Bearer " + ticket + "0", BackendCode::NotAuthenticated},
        {"Basic " + ticket, BackendCode::NotAuthenticated},
        {"Bearer  " + ticket.substr(1), BackendCode::NotAuthenticated},
        {"Bearer " + std::string(64, 'A'), BackendCode::NotAuthenticated},
        {"Bearer " + std::string(63, 'a') + "g", BackendCode::NotAuthenticated},
        {"Bearer " + unknown, BackendCode::InvalidSessionTicket},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CodeOf(core.Handle(Operation::GetServerTime, k.authorization, "")), Code(k.code))
            << k.authorization;
    // The word Bearer is matched without regard to case, though the ticket is not.
    EXPECT_EQ(CodeOf(core.Handle(Operation::GetServerTime, "bearer " + ticket, "")), 0);
}

TEST_F(Core, TheStoreKeepsNeitherTheTicketNorTheDeviceIdentifier) {
    EXPECT_EQ(ticket.size(), 64u);
    // Signing in again takes the path of a known device, so what that writes is searched as well.
    core.Handle(Operation::SignIn, "", R"({"customId":"device-SECRET","createAccount":true})");
    // Moves what is still in the write-ahead log into the main file. Both are read below, so
    // nothing stored is missed.
    Sql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    const std::string bytes = ReadAll(file) + ReadAll(file + "-wal");
    EXPECT_EQ(bytes.find(ticket), std::string::npos);
    EXPECT_EQ(bytes.find("device-SECRET"), std::string::npos);
    // The SHA-256 of the ticket is there as hex. This also proves that the search can see the
    // ticket's row, without which the two checks above would mean little.
    EXPECT_NE(bytes.find(eng::ToHex(eng::Sha256(eng::AsBytes(ticket)))), std::string::npos);
}

TEST_F(Core, AWriteThatFailsHalfWayWritesNothing) {
    // The 41st row of the write is refused by the database itself.
    Sql(file,
        "CREATE TRIGGER refuse_k40 BEFORE INSERT ON player_data WHEN NEW.key = 'k40' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The body itself is fine: k0 to k59 and the SaveData already stored make 61 keys, below the
    // limit of 64. So only the trigger can stop the write.
    std::string body = R"({"data":{)";
    for (int i = 0; i < 60; ++i)
        body += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\":\"v\"";
    body += "}}";
    eng::LogCapture log;
    EXPECT_EQ(CodeOf(Call(Operation::WritePlayerData, body)), Code(BackendCode::StoreFailure));
    // Rows that went in before k40 have to be undone along with it.
    EXPECT_EQ(Store().ReadData(player), (svc::PlayerData{{"SaveData", "kept"}}));
    EXPECT_TRUE(log.Contains("WritePlayerData failed in the store"));
}

TEST_F(Core, ArmedFaultsFailTheirCallsThenStop) {
    // The arguments are the operation, how many of its calls to affect, the code to fail with and
    // a delay. With a count of 2 the first and second GetServerTime fail and the third answers;
    // the ReadPlayerData between them uses up nothing.
    core.ArmFault(Operation::GetServerTime, 2, Code(BackendCode::InvalidSessionTicket), 0);
    EXPECT_EQ(CodeOf(Call(Operation::GetServerTime, "")), Code(BackendCode::InvalidSessionTicket));
    EXPECT_EQ(CodeOf(Call(Operation::ReadPlayerData, "")), 0);  // other operations go on
    EXPECT_EQ(CodeOf(Call(Operation::GetServerTime, "")), Code(BackendCode::InvalidSessionTicket));
    EXPECT_EQ(CodeOf(Call(Operation::GetServerTime, "")), 0);
    // The code is passed on as given, and the failed call is not carried out: "lost" never reaches
    // the store.
    core.ArmFault(Operation::WritePlayerData, 1, 1234, 0);
    EXPECT_EQ(CodeOf(Call(Operation::WritePlayerData, R"({"data":{"SaveData":"lost"}})")), 1234);
    EXPECT_EQ(Store().ReadData(player).at("SaveData"), "kept");
}

TEST(Store, ASchemaNewerThanThisServerIsRefused) {
    svctest::TempDir dir;
    const std::string file = dir.File("backend.db");
    // The store is a temporary that closes at the end of the statement, so the next line opens the
    // file afresh.
    EXPECT_EQ(svc::OpenSqliteStore(file)->SchemaVersion(), svc::Store::kSchemaVersion);
    // Opening again migrates nothing.
    EXPECT_EQ(svc::OpenSqliteStore(file)->SchemaVersion(), svc::Store::kSchemaVersion);
    Sql(file, "UPDATE schema_version SET version = 99");
    try {
        svc::OpenSqliteStore(file);
        // Reached only if opening did not throw. An exception of another type is not caught here,
        // and gtest reports it as a failure.
        ADD_FAILURE() << "a newer schema was opened";
    } catch (const svc::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("version 99, newer"), std::string::npos) << e.what();
    }
}

TEST(LocalBackend, AnUnusableFilePlaysOfflineWithStoreFailures) {
    svctest::TempDir dir;
    // Plain text stands where SQLite expects its header, so the file cannot be opened as a
    // database. The temporary stream is closed at the end of the statement, so the text is on disk
    // before the backend looks.
    std::ofstream(dir.File("backend.db"))
        << "this is not a database, and it is more than a header long........";
    eng::LogCapture log;
    // An unusable file still gives a client and not null. Each call then fails in the usual way,
    // so callers need no special case.
    auto client = svc::OpenLocalBackend(dir.File("backend.db"));
    EXPECT_TRUE(log.Contains("playing offline"));
    svctest::Caller c(*client);
    EXPECT_EQ(c.SignIn("device").Code(), Code(BackendCode::StoreFailure));
    EXPECT_EQ(c.CodeOf(Operation::WritePlayerData), Code(BackendCode::StoreFailure));
}

TEST(BackendProgram, ListensOnTheFreePortItPrintsAndKeepsTicketsAcrossARestart) {
    svctest::TempDir dir;
    const std::string store = "sqlite:" + dir.File("backend.db");
    std::string ticket;
    {
        // Port 0 lets the system choose, and the test learns the choice from the first line that
        // the program prints.
        svctest::BackendProcess server({"--listen", "127.0.0.1:0", "--store", store});
        ASSERT_GT(server.Port(), 0) << server.FirstLine();
        EXPECT_TRUE(server.FirstLine().starts_with("listening on 127.0.0.1:"));
        const auto signIn = svctest::RawHttp(server.Port(), "POST", "/v1/sign-in",
                                             R"({"customId":"device","createAccount":true})");
        ASSERT_EQ(signIn.status, 200) << signIn.body;
        ticket = (*eng::ParseJson(signIn.body).value)["ticket"].get<std::string>();
        EXPECT_EQ(svctest::RawHttp(server.Port(), "POST", "/v1/data", R"({"data":{"SaveData":"before"}})",
                                   "Bearer " + ticket)
                      .status,
                  200);
        // Without --test-faults there are no test routes.
        EXPECT_EQ(svctest::RawHttp(server.Port(), "POST", "/test/expire-tickets", "{}").status, 404);
        // An orderly stop exits with 0. The first process has to be gone before the second one
        // opens the same file.
        EXPECT_EQ(server.Stop(), 0);
    }
    svctest::BackendProcess restarted({"--listen", "127.0.0.1:0", "--store", store});
    ASSERT_GT(restarted.Port(), 0);
    // Uses the ticket from the first process without signing in again, so both the session and the
    // data must have come from the file.
    const auto read = svctest::RawHttp(restarted.Port(), "GET", "/v1/data", "", "Bearer " + ticket);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, R"({"data":{"SaveData":"before"}})");
}

TEST(BackendProgram, RefusesWhatItCannotServeSafely) {
    svctest::TempDir dir;
    const std::string store = "sqlite:" + dir.File("backend.db");
    const struct {
        std::vector<std::string> args;
        int exit;
    } cases[] = {
        {{"--help"}, 0},
        {{"--listen", "0.0.0.0:0", "--store", store, "--test-faults"}, 2},
        {{"--listen", "127.0.0.1"}, 2},
        {{"--listen", "127.0.0.1:70000"}, 2},
        {{"--threads", "0"}, 2},
        {{"--store"}, 2},
        {{"--store", "mysql://somewhere"}, 1},
        {{"--listen", "127.0.0.1:0", "--store", "sqlite:" + dir.File("no/such/folder/backend.db")}, 1},
        {{"--bogus"}, 2},
    };
    for (const auto& k : cases) {
        svctest::BackendProcess program(k.args);
        EXPECT_EQ(program.WaitExit(), k.exit) << k.args[0];
        // Port 0 means that the program never announced a port, so it ended before it served
        // anything.
        EXPECT_EQ(program.Port(), 0);
    }
}

TEST(BackendProgram, TestFaultsExpireTicketsAndFailCallsOnlyWhenAsked) {
    svctest::TempDir dir;
    svctest::BackendProcess server(
        {"--listen", "127.0.0.1:0", "--store", "sqlite:" + dir.File("b.db"), "--test-faults"});
    ASSERT_GT(server.Port(), 0);
    const int port = server.Port();
    const auto signIn =
        svctest::RawHttp(port, "POST", "/v1/sign-in", R"({"customId":"device","createAccount":true})");
    const std::string auth = "Bearer " + (*eng::ParseJson(signIn.body).value)["ticket"].get<std::string>();
    // The count of 1 covers just the next GetServerTime: the first call below fails with 1500 and
    // the second one answers.
    ASSERT_EQ(svctest::RawHttp(port, "POST", "/test/faults",
                               R"({"operation":"GetServerTime","count":1,"code":1500})")
                  .status,
              200);
    EXPECT_EQ(CodeOf(svctest::RawHttp(port, "GET", "/v1/time", "", auth)), Code(BackendCode::StoreFailure));
    EXPECT_EQ(CodeOf(svctest::RawHttp(port, "GET", "/v1/time", "", auth)), 0);
    ASSERT_EQ(svctest::RawHttp(port, "POST", "/test/expire-tickets", "{}").status, 200);
    // The ticket that worked two calls earlier is now refused as expired, not as missing.
    EXPECT_EQ(CodeOf(svctest::RawHttp(port, "GET", "/v1/time", "", auth)),
              Code(BackendCode::InvalidSessionTicket));
    // An operation name that the server does not know is refused, so a misspelt fault cannot pass
    // unnoticed.
    EXPECT_EQ(CodeOf(svctest::RawHttp(port, "POST", "/test/faults", R"({"operation":"Nothing"})")),
              Code(BackendCode::InvalidRequest));
}

}  // namespace
