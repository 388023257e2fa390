// The PostgreSQL store: what a studio running several servers on one database relies on.
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/Json.h"
#include "services/core/BackendCore.h"
#include "services/server/HttpServer.h"
#include "services/server/OpenStore.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

// Folds an answer into one number to compare: 0 for status 200, otherwise the code field of the
// JSON body, or -1 when the body does not parse.
int CodeOf(const svc::WireAnswer& answer) {
    if (answer.status == 200) return 0;
    auto parsed = eng::ParseJson(answer.body);
    return parsed ? (*parsed.value)["code"].get<int>() : -1;
}

// Gives the complete Authorization value, such as "Bearer abc" for the ticket abc, because RawHttp
// sends that header as it gets it. An answer without a ticket gives an empty string, which the
// tests assert on before they go further.
std::string TicketOf(const svc::WireAnswer& signIn) {
    auto parsed = eng::ParseJson(signIn.body);
    return parsed && parsed.value->contains("ticket")
               ? "Bearer " + (*parsed.value)["ticket"].get<std::string>()
               : "";
}

// Two cores with separate stores on one URL play two servers, so a ticket from A has to be known
// to B, and data written through B has to be readable through A.
TEST(PostgresStore, TwoServersOnOneDatabaseAcceptEachOthersTickets) {
    svctest::TempDir dir;
    const std::string url = svctest::TestStoreUrl(dir);
    auto coreA = std::make_shared<svc::BackendCore>(svc::OpenPostgresStore(url), nullptr);
    auto coreB = std::make_shared<svc::BackendCore>(svc::OpenPostgresStore(url), nullptr);
    svc::HttpServer a(coreA, {}), b(coreB, {});
    ASSERT_TRUE(a.Start());
    ASSERT_TRUE(b.Start());

    const std::string ticket = TicketOf(
        svctest::RawHttp(a.Port(), "POST", "/v1/sign-in", R"({"customId":"device","createAccount":true})"));
    ASSERT_FALSE(ticket.empty());
    EXPECT_EQ(
        CodeOf(svctest::RawHttp(b.Port(), "POST", "/v1/data", R"({"data":{"SaveData":"via B"}})", ticket)),
        0);
    const auto read = svctest::RawHttp(a.Port(), "GET", "/v1/data", "", ticket);
    EXPECT_EQ(read.body, R"({"data":{"SaveData":"via B"}})");
    // The same device signing in on the other server finds its account.
    const auto again =
        svctest::RawHttp(b.Port(), "POST", "/v1/sign-in", R"({"customId":"device","createAccount":true})");
    EXPECT_EQ((*eng::ParseJson(again.body).value)["newlyCreated"], false);
    // Ending the sessions on one ends them on both.
    coreA->ExpireAllTickets();
    // B is asked although A ended the sessions: B accepted this ticket earlier and must not go on
    // honouring it.
    EXPECT_EQ(CodeOf(svctest::RawHttp(b.Port(), "GET", "/v1/time", "", ticket)), 1100);
}

// Six threads open the same new database at once, and each must end up with a store at the current
// schema version.
TEST(PostgresStore, ServersStartingTogetherMigrateOnce) {
    svctest::TempDir dir;
    const std::string url = svctest::TestStoreUrl(dir);
    std::vector<std::thread> starting;
    // A slot that stays at -1 belongs to a thread whose open failed, so the final comparison fails
    // for it too.
    std::vector<int> versions(6, -1);
    for (std::size_t i = 0; i < versions.size(); ++i) {
        starting.emplace_back([&, i] {
            // An exception that left the thread function would end the whole test program, so it
            // is turned into a test failure here.
            try {
                versions[i] = svc::OpenPostgresStore(url)->SchemaVersion();
            } catch (const svc::StoreError& e) {
                ADD_FAILURE() << e.what();
            }
        });
    }
    for (auto& t : starting)
        t.join();
    EXPECT_EQ(versions, std::vector<int>(versions.size(), svc::Store::kSchemaVersion));
}

// Sixteen threads sign in the same unknown device over four cores. They must all get one player,
// and exactly one of them may be told that it created the account.
TEST(PostgresStore, SignInsOfOneNewDeviceOnManyServersMakeOneAccount) {
    svctest::TempDir dir;
    const std::string url = svctest::TestStoreUrl(dir);
    std::vector<std::shared_ptr<svc::BackendCore>> cores;
    for (int i = 0; i < 4; ++i)
        cores.push_back(std::make_shared<svc::BackendCore>(svc::OpenPostgresStore(url), nullptr));
    std::vector<std::string> players(16);
    // Holds int rather than bool because std::vector<bool> packs its elements into shared bytes,
    // and threads writing neighbouring elements would race.
    std::vector<int> created(16, 0);
    std::vector<std::thread> devices;
    for (std::size_t i = 0; i < players.size(); ++i) {
        devices.emplace_back([&, i] {
            // Spreads the threads evenly: thread 5 uses core 1, and each core gets four.
            const auto answer = cores[i % cores.size()]->Handle(
                svc::Operation::SignIn, "", R"({"customId":"one device","createAccount":true})");
            auto body = *eng::ParseJson(answer.body).value;
            players[i] = body["playerId"].get<std::string>();
            created[i] = body["newlyCreated"].get<bool>() ? 1 : 0;
        });
    }
    for (auto& t : devices)
        t.join();
    EXPECT_EQ(std::count(players.begin(), players.end(), players[0]), static_cast<long>(players.size()));
    EXPECT_EQ(std::count(created.begin(), created.end(), 1), 1);
}

// Runs the real program instead of an in-process server. Port 0 lets the system pick a free port,
// which the helper reads from the program's first line.
TEST(PostgresStore, TheBackendProgramServesIt) {
    svctest::TempDir dir;
    svctest::BackendProcess server({"--listen", "127.0.0.1:0", "--store", svctest::TestStoreUrl(dir)});
    ASSERT_GT(server.Port(), 0) << server.FirstLine();
    const std::string ticket = TicketOf(
        svctest::RawHttp(server.Port(), "POST", "/v1/sign-in", R"({"customId":"d","createAccount":true})"));
    ASSERT_FALSE(ticket.empty());
    EXPECT_EQ(CodeOf(svctest::RawHttp(server.Port(), "POST", "/v1/statistics",
                                      R"({"statistics":[{"name":"GameCount","value":3}]})", ticket)),
              0);
    // A server killed by the signal would give 128 plus its number, so 0 means that it handled the
    // request to stop and exited normally.
    EXPECT_EQ(server.Stop(), 0);
}

// A host that starts with a slash is a socket folder to libpq, so this connect fails locally,
// without any network. The message must name the failed step but not repeat the password from the
// URL.
TEST(PostgresStore, AnUnreachableDatabaseIsReportedWithoutItsAddress) {
    try {
        svc::OpenPostgresStore("postgresql://keldwyn:hunter2@/postgres?host=/nonexistent&port=5432");
        ADD_FAILURE() << "opened";
    } catch (const svc::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("PostgreSQL connect"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
    }
}

}  // namespace
