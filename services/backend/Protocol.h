#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/backend/BackendClient.h"

// The backend's wire format, one place for both sides: JSON bodies over HTTP/1.1 (or handed straight to
// the server core in process). Errors answer {"code": 1100, "error": "InvalidSessionTicket",
// "message": "..."}; the session ticket travels in "Authorization: Bearer <ticket>".
namespace svc {

enum class Operation {
    SignIn,
    SetDisplayName,
    GetServerTime,
    ReadPlayerData,
    WritePlayerData,
    UpdateStatistics,
    WriteEvent
};

struct OperationInfo {
    Operation operation;
    std::string_view name;    // "WritePlayerData"
    std::string_view method;  // "GET" or "POST"
    std::string_view path;    // "/v1/data"
    bool needsTicket;
};

std::span<const OperationInfo> Operations();
const OperationInfo& Info(Operation operation);

// A request as the client sends it; the ticket is added when it leaves, so a call made right after a
// sign-in carries that sign-in's ticket.
struct WireRequest {
    Operation operation = Operation::GetServerTime;
    std::string body;  // empty for GET
};

// An answer: HTTP status 200 with the result's JSON, or an error status with the error's JSON.
struct WireAnswer {
    int status = 0;
    std::string body;
};

// The HTTP status that carries an error code.
int StatusOf(int code);

namespace wire {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Client side: request bodies.
std::string SignInBody(std::string_view customId, bool createAccount);
std::string DisplayNameBody(std::string_view name);
std::string PlayerDataBody(const PlayerData& data);
std::string StatisticsBody(const std::vector<StatisticUpdate>& statistics);
std::string EventBody(std::string_view name, const svc::EventBody& body);

// Client side: answers. A malformed answer is a MalformedAnswer error.
template <class T>
using Decoded = std::variant<T, BackendError>;
struct SignInAnswer {
    SignInResult result;
    std::string ticket;
};
std::optional<BackendError> ErrorOf(const WireAnswer& answer);
Decoded<SignInAnswer> DecodeSignIn(const WireAnswer& answer);
Decoded<std::string> DecodeDisplayName(const WireAnswer& answer);
Decoded<eng::UtcTime> DecodeServerTime(const WireAnswer& answer);
Decoded<PlayerData> DecodePlayerData(const WireAnswer& answer);
Decoded<std::monostate> DecodeDone(const WireAnswer& answer);

// Server side: requests, checked against the limits (Limits.h); a refusal names the member at fault but
// never repeats what it held.
struct SignInRequest {
    std::string customId;
    bool createAccount = false;
};
struct EventRequest {
    std::string name;
    std::string bodyJson;  // the body object, as compact JSON
};
Decoded<SignInRequest> ParseSignIn(std::string_view body);
Decoded<std::string> ParseDisplayName(std::string_view body);
Decoded<PlayerData> ParsePlayerData(std::string_view body);
Decoded<std::vector<StatisticUpdate>> ParseStatistics(std::string_view body);
Decoded<EventRequest> ParseEvent(std::string_view body);

// Server side: answers.
WireAnswer ErrorAnswer(const BackendError& error);
WireAnswer SignInAnswerOf(const SignInResult& result, std::string_view ticket);
WireAnswer DisplayNameAnswer(std::string_view name);
WireAnswer ServerTimeAnswer(eng::UtcTime time);
WireAnswer PlayerDataAnswer(const PlayerData& data);
WireAnswer DoneAnswer();

}  // namespace wire
}  // namespace svc
