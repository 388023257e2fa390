// Every call the game makes of the backend, against every way a network or a server can fail it:
// each call ends, with the code the game's handling reads, and a report fit for one log line that
// never repeats what the server sent beyond its own error message.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/MainLoop.h"
#include "services/backend/HttpBackendClient.h"
#include "tests/services/support/ServiceTesting.h"

namespace {

using namespace std::chrono_literals;
using svc::BackendCode;
using svc::Operation;

// Makes each of these calls through the HTTP client against a backend that is down, silent or
// gives one fixed answer, and checks the code and the report that come back. Each row of Faults
// becomes a test of its own, in which a Caller runs the operations one after another and returns
// the error, if there is one. No sign-in succeeds here, so the later calls are made without a
// session and must still end with the code of the fault. A second test sends each code of the
// server through each call.
constexpr Operation kOperations[] = {Operation::SignIn,          Operation::SetDisplayName,
                                     Operation::GetServerTime,   Operation::ReadPlayerData,
                                     Operation::WritePlayerData, Operation::UpdateStatistics,
                                     Operation::WriteEvent};

// These calls take nothing from a successful answer, so odd members in one do not hurt them.
// SetDisplayName is not among them, because it hands back the name that was kept.
bool Writes(Operation operation) {
    return operation == Operation::WritePlayerData || operation == Operation::UpdateStatistics ||
           operation == Operation::WriteEvent;
}

// What a body of the server may hold that a report must never repeat.
constexpr std::string_view kSecret = "tk-5e1f0c";

struct Fault {
    const char* name;
    svctest::FaultyBackend::Kind kind;
    // Counts only for Kind::Answer; the rows for a server that is down or silent put 0 here.
    int status = 200;
    std::string body;
    int code = 0;              // what every call fails with...
    int writesCode = -1;       // ...unless the writes (which need no result) differ; 0 is a success
    const char* message = "";  // a part of the report
};

std::vector<Fault> Faults() {
    using Kind = svctest::FaultyBackend::Kind;
    const int malformed = static_cast<int>(BackendCode::MalformedAnswer);
    // Placed in bodies that are not error reports, where a client that quoted what it could not
    // read would give it away.
    const std::string secret(kSecret);
    // The two rows with writesCode 0 answer 200 with a JSON object of wrong types: calls that need
    // a result fail, writes succeed. "OK" is no object at all, so there the writes fail too. Code
    // 4242 has to come through with its own number and name. The 100,000 nested brackets must be
    // refused as an ordinary malformed answer, and the 5,000-character message with line breaks
    // must still give a short report on one line.
    return {
        {"server down", Kind::Down, 0, "", static_cast<int>(BackendCode::ConnectionFailed), -1,
         "ConnectionFailed (2000): the backend cannot be reached"},
        {"no answer within the time-out", Kind::Silent, 0, "", static_cast<int>(BackendCode::TimedOut), -1,
         "TimedOut (2001)"},
        {"a server error with its report", Kind::Answer, 500,
         R"({"code":1500,"error":"StoreFailure","message":"the store failed; nothing was written"})", 1500,
         -1, "StoreFailure (1500): the store failed; nothing was written"},
        {"an expired session", Kind::Answer, 401,
         R"({"code":1100,"error":"InvalidSessionTicket","message":"the session ticket is unknown or has expired"})",
         1100, -1, "InvalidSessionTicket (1100)"},
        {"a code the game does not know", Kind::Answer, 418,
         R"({"code":4242,"error":"Teapot","message":"short and stout"})", 4242, -1, "Teapot (4242)"},
        {"a gateway's page", Kind::Answer, 502, "<html>" + secret + "</html>", malformed, -1,
         "answered HTTP 502 without an error report"},
        {"an empty error", Kind::Answer, 503, "", malformed, -1, "answered HTTP 503 without"},
        {"an error report of the wrong types", Kind::Answer, 500,
         R"({"code":"1500","error":15,"message":["x"]})", malformed, -1, "answered HTTP 500 without"},
        {"a success that is not JSON", Kind::Answer, 200, "OK " + secret, malformed, -1,
         "is not a JSON object"},
        {"a success of the wrong types", Kind::Answer, 200,
         R"({"playerId":5,"newlyCreated":"yes","ticket":[],"displayName":7,"time":"noon","data":{"SaveData":5}})",
         malformed, 0, "MalformedAnswer (2002)"},
        {"a time out of any clock", Kind::Answer, 200, R"({"time":1e300,"data":[]})", malformed, 0,
         "MalformedAnswer (2002)"},
        {"hostile nesting", Kind::Answer, 200, std::string(100000, '[') + std::string(100000, ']'), malformed,
         -1, "is not a JSON object"},
        {"a hostile error message", Kind::Answer, 500,
         R"({"code":1500,"error":"Oops\n","message":")" + std::string(5000, 'x') + R"(\r\n\u0007"})", 1500,
         -1, "Oops"},
    };
}

class FaultMatrix : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override { eng::MainLoop::BindToCurrentThread(); }
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, ::testing::ValuesIn(Faults()), [](const auto& info) {
    std::string name;
    // gtest allows only letters, digits and underscores in a name, so "a gateway's page" becomes
    // agatewayspage. Two rows must not shrink to the same name. The cast is needed because isalnum
    // is undefined for negative values.
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

TEST_P(FaultMatrix, EveryCallEndsWithItsCodeAndAOneLineReport) {
    const Fault& fault = GetParam();
    const svctest::FaultyBackend backend(fault.kind, fault.status, fault.body);
    // Short limits matter for the silent row, where the seven operations each wait for their own
    // time-out.
    auto client = svc::MakeHttpBackendClient(backend.Url(), {500ms, 400ms});
    svctest::Caller caller(*client);
    for (const Operation operation : kOperations) {
        SCOPED_TRACE(std::string(svc::Info(operation).name));
        const auto error = caller.ErrorOf(operation);
        // A writesCode of -1 means that the writes fail like the rest; 0 or more replaces the code
        // for writes only.
        const int expected = Writes(operation) && fault.writesCode >= 0 ? fault.writesCode : fault.code;
        EXPECT_EQ(error ? error->code : 0, expected);
        if (!error) continue;
        const std::string& report = error->report;
        // rfind from position 0 equals 0 only if the report starts with this text, for example
        // "TimedOut (2001): ".
        EXPECT_EQ(report.rfind(error->name + " (" + std::to_string(error->code) + "): ", 0), 0u) << report;
        EXPECT_NE(report.find(fault.message), std::string::npos) << report;
        EXPECT_EQ(report.find_first_of("\r\n\a"), std::string::npos) << report;
        EXPECT_LT(report.size(), 400u);
        EXPECT_EQ(report.find(kSecret), std::string::npos) << report;
    }
}

// The faults above use few codes; this goes through the server's codes by number, with the name
// that CodeName gives.
TEST(FaultMatrixCodes, EveryCodeOfTheServerReachesEveryCallWithItsName) {
    eng::MainLoop::BindToCurrentThread();
    for (const BackendCode code :
         {BackendCode::NotAuthenticated, BackendCode::InvalidSessionTicket, BackendCode::InvalidRequest,
          BackendCode::UnknownOperation, BackendCode::AccountNotFound, BackendCode::RequestTooLarge,
          BackendCode::TooManyKeys, BackendCode::KeyTooLong, BackendCode::ValueTooLarge,
          BackendCode::InvalidDisplayName, BackendCode::InvalidStatistic, BackendCode::InvalidEvent,
          BackendCode::StoreFailure}) {
        const int number = static_cast<int>(code);
        const std::string name(svc::CodeName(number));
        SCOPED_TRACE(name);
        // StoreFailure, 1500, goes out with HTTP 500 and the others with 400, so codes that share
        // a status can be told apart only by the body.
        const svctest::FaultyBackend backend(
            svctest::FaultyBackend::Kind::Answer, number == 1500 ? 500 : 400,
            R"({"code":)" + std::to_string(number) + R"(,"error":")" + name + R"(","message":"refused"})");
        auto client = svc::MakeHttpBackendClient(backend.Url(), {500ms, 400ms});
        svctest::Caller caller(*client);
        for (const Operation operation : kOperations) {
            const auto error = caller.ErrorOf(operation);
            ASSERT_TRUE(error) << svc::Info(operation).name;
            // Compared whole: a plain message must arrive unchanged, with only the name and number
            // put before it.
            EXPECT_EQ(error->report, name + " (" + std::to_string(number) + "): refused");
        }
    }
}

}  // namespace
