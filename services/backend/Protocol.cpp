/*
 * Turns backend calls into JSON and back, for both ends of the connection. The client writes a
 * request with a Body function, the server reads it with the matching Parse function, replies
 * through an Answer function, and the client reads that with a Decode function. Member names are
 * spelled out separately on each side, so a change to one must be made in its partner. Parsing
 * checks the size and shape first, then each member, and the first fault ends it with a
 * BackendError instead of a value.
 */
#include "services/backend/Protocol.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/platform/Json.h"
#include "services/backend/Limits.h"

namespace svc {
namespace {

// Info uses the Operation value as an index, so the rows must stay in the order of the enum.
// ReadPlayerData and WritePlayerData share a path and differ only in the method, so a path alone
// does not identify an operation.
constexpr std::array<OperationInfo, 7> kOperations{{
    {Operation::SignIn, "SignIn", "POST", "/v1/sign-in", false},
    {Operation::SetDisplayName, "SetDisplayName", "POST", "/v1/display-name", true},
    {Operation::GetServerTime, "GetServerTime", "GET", "/v1/time", true},
    {Operation::ReadPlayerData, "ReadPlayerData", "GET", "/v1/data", true},
    {Operation::WritePlayerData, "WritePlayerData", "POST", "/v1/data", true},
    {Operation::UpdateStatistics, "UpdateStatistics", "POST", "/v1/statistics", true},
    {Operation::WriteEvent, "WriteEvent", "POST", "/v1/events", true},
}};

BackendError Error(BackendCode code, std::string message) {
    return BackendError::Make(code, std::move(message));
}
BackendError Malformed(std::string message) {
    return Error(BackendCode::MalformedAnswer, std::move(message));
}

bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

// Counts every byte that is not a continuation byte (10xxxxxx), so "é", two bytes in UTF-8, counts
// once. The result is right only for well-formed UTF-8, and a combining mark counts as a character
// of its own.
std::size_t CodePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

// A server's message goes into logs: one line of bounded length, cut on a character boundary.
std::string Printable(std::string_view text) {
    constexpr std::size_t kMax = 300;
    std::string out;
    for (const char c : text.substr(0, kMax)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? ' ' : c;
    }
    if (text.size() > kMax) {
        // The cut at 300 bytes may fall inside a character, so trailing continuation bytes go
        // first and then their lead byte. If two bytes of a three-byte character were kept, both
        // are removed. A multi-byte character that ended exactly at the cut is dropped too.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xc0) == 0x80)
            out.pop_back();
        if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0x80)) out.pop_back();
        out += "...";
    }
    return out;
}

// The pointer leads into the object, so the object must outlive it; callers keep the decoded
// object in a local variable for this reason. A missing member gives null, whereas a member
// holding JSON null gives a pointer, which the callers' type checks then refuse.
const eng::Json* Member(const eng::Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A text of 1 to maxBytes bytes without control characters: identifiers, names and keys.
bool IsName(std::string_view text, std::size_t maxBytes) {
    return !text.empty() && text.size() <= maxBytes && !HasControlCharacter(text);
}
// Takes the result of Member directly: a missing member or one that is not a text simply fails, so
// callers need no null test before it.
bool IsName(const eng::Json* member, std::size_t maxBytes) {
    return member && member->is_string() && IsName(member->get_ref<const std::string&>(), maxBytes);
}

// A key of a data map or an event body; invalid names the code of a key that is not a name at all.
std::optional<BackendError> CheckKey(std::string_view key, BackendCode invalid);

// Starting from an explicit object makes empty data come out as {}, which the readers on both
// sides require.
eng::Json DataObject(const PlayerData& data) {
    eng::Json map = eng::Json::object();
    for (const auto& [key, value] : data)
        map[key] = value;
    return map;
}

// The JSON object of an answer with status 200, or why it is not one.
wire::Decoded<eng::Json> ResultObject(const WireAnswer& answer) {
    // The status is judged before the body, since an error report is a JSON object too and must
    // not pass for a result.
    if (auto error = wire::ErrorOf(answer)) return *error;
    auto parsed = eng::ParseJson(answer.body);
    if (!parsed || !parsed.value->is_object()) return Malformed("the backend's answer is not a JSON object");
    return std::move(*parsed.value);
}

wire::Decoded<eng::Json> RequestObject(std::string_view body) {
    // The size is tested before parsing, so an oversized body costs no parse. A body of exactly
    // 1048576 bytes still passes.
    if (body.size() > kMaxBodyBytes)
        return Error(BackendCode::RequestTooLarge, "the request body is over 1 MiB");
    auto parsed = eng::ParseJson(body);
    if (!parsed) return Error(BackendCode::InvalidRequest, "the request body is not valid JSON in UTF-8");
    if (!parsed.value->is_object())
        return Error(BackendCode::InvalidRequest, "the request body is not a JSON object");
    return std::move(*parsed.value);
}

std::optional<BackendError> CheckKey(std::string_view key, BackendCode invalid) {
    // Length comes first so that an overlong key gets its own code, KeyTooLong. What is left for
    // the second test is an empty key or one with control characters, reported with the caller's
    // code: InvalidRequest for player data, InvalidEvent for events.
    if (key.size() > kMaxKeyBytes) return Error(BackendCode::KeyTooLong, "a key has at most 64 bytes");
    if (!IsName(key, kMaxKeyBytes)) return Error(invalid, "a key must be a text without control characters");
    return std::nullopt;
}

WireAnswer Ok(const eng::Json& body) {
    return {200, eng::DumpJson(body)};
}

}  // namespace

std::span<const OperationInfo> Operations() {
    return kOperations;
}

const OperationInfo& Info(Operation operation) {
    return kOperations[static_cast<std::size_t>(operation)];
}

// The codes named in the switch win over the range below it. Of the rest, 1400 to 1499 give 400
// and everything else gives 500. The client takes the exact code from the body, so the status only
// needs to differ from 200 for ErrorOf.
int StatusOf(int code) {
    switch (static_cast<BackendCode>(code)) {
        case BackendCode::NotAuthenticated:
        case BackendCode::InvalidSessionTicket:
            return 401;
        case BackendCode::UnknownOperation:
            return 404;
        case BackendCode::RequestTooLarge:
            return 413;
        default:
            break;
    }
    return code >= 1400 && code < 1500 ? 400 : 500;
}

namespace wire {

// Walks the text one character at a time. The lead byte gives the length, the first bits of the
// code point and the smallest value that needs that length; each continuation byte then adds six
// bits. For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC, which is above the minimum of
// 0x800. An empty text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0, min = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xe0) == 0xc0) {
            length = 2, cp = b & 0x1f, min = 0x80;
        } else if ((b & 0xf0) == 0xe0) {
            length = 3, cp = b & 0x0f, min = 0x800;
        } else if ((b & 0xf8) == 0xf0) {
            length = 4, cp = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // A character cut off by the end of the text is refused here, before the loop below would
        // read past it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3f);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes
        // must reach.
        if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

std::string SignInBody(std::string_view customId, bool createAccount) {
    return eng::DumpJson({{"customId", customId}, {"createAccount", createAccount}});
}

std::string DisplayNameBody(std::string_view name) {
    return eng::DumpJson({{"displayName", name}});
}

std::string PlayerDataBody(const PlayerData& data) {
    return eng::DumpJson({{"data", DataObject(data)}});
}

std::string StatisticsBody(const std::vector<StatisticUpdate>& statistics) {
    eng::Json list = eng::Json::array();
    for (const auto& s : statistics)
        list.push_back({{"name", s.name}, {"value", s.value}});
    return eng::DumpJson({{"statistics", std::move(list)}});
}

// The parameter type is written svc::EventBody because inside wire the plain name means this
// function.
std::string EventBody(std::string_view name, const svc::EventBody& body) {
    eng::Json members = eng::Json::object();
    // The visit stores each value as whatever type the variant holds, so numbers and texts are not
    // all turned into strings.
    for (const auto& [key, value] : body)
        std::visit([&members, &key](const auto& v) { members[key] = v; }, value);
    return eng::DumpJson({{"name", name}, {"body", std::move(members)}});
}

std::optional<BackendError> ErrorOf(const WireAnswer& answer) {
    // Only 200 counts as success; even a 204 goes on to be read as an error report.
    if (answer.status == 200) return std::nullopt;
    auto parsed = eng::ParseJson(answer.body);
    if (parsed && parsed.value->is_object()) {
        const eng::Json* code = Member(*parsed.value, "code");
        const eng::Json* name = Member(*parsed.value, "error");
        const eng::Json* message = Member(*parsed.value, "message");
        if (code && code->is_number_integer() && name && name->is_string() && message &&
            message->is_string()) {
            const auto number = code->get<std::int64_t>();
            // The bounds make the narrowing to int below exact. A report with code 1100 is passed
            // on under that number whatever the HTTP status, while an HTML page sent with a 502
            // ends in the Malformed answer below, which names the status.
            if (number > 0 && number < 100000) {
                return BackendError::Make(static_cast<int>(number), Printable(name->get<std::string>()),
                                          Printable(message->get<std::string>()));
            }
        }
    }
    return Malformed("the backend answered HTTP " + std::to_string(answer.status) +
                     " without an error report");
}

// All three members must be present with the right type. Without the ticket the sign-in would be
// useless for later calls, so a partial answer is refused as a whole.
Decoded<SignInAnswer> DecodeSignIn(const WireAnswer& answer) {
    auto object = ResultObject(answer);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const auto& o = std::get<eng::Json>(object);
    const eng::Json* id = Member(o, "playerId");
    const eng::Json* created = Member(o, "newlyCreated");
    const eng::Json* ticket = Member(o, "ticket");
    if (!id || !id->is_string() || !created || !created->is_boolean() || !ticket || !ticket->is_string())
        return Malformed("the sign-in answer lacks its player id, flag or ticket");
    return SignInAnswer{{id->get<std::string>(), created->get<bool>()}, ticket->get<std::string>()};
}

Decoded<std::string> DecodeDisplayName(const WireAnswer& answer) {
    auto object = ResultObject(answer);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const eng::Json* name = Member(std::get<eng::Json>(object), "displayName");
    if (!name || !name->is_string()) return Malformed("the display-name answer lacks the name");
    return name->get<std::string>();
}

Decoded<eng::UtcTime> DecodeServerTime(const WireAnswer& answer) {
    auto object = ResultObject(answer);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const eng::Json* time = Member(std::get<eng::Json>(object), "time");
    // Years 1970 to 9999 in milliseconds: anything else is not a clock.
    constexpr std::int64_t kMaxMs = 253402300799999;
    // The type is tested first, so a missing member or a fraction is never read as a number.
    // 253402300799999 is accepted and 253402300800000 is not.
    if (!time || !time->is_number_integer() || time->get<std::int64_t>() < 0 ||
        time->get<std::int64_t>() > kMaxMs)
        return Malformed("the server-time answer lacks a time in milliseconds");
    return eng::UtcTime(std::chrono::milliseconds(time->get<std::int64_t>()));
}

Decoded<PlayerData> DecodePlayerData(const WireAnswer& answer) {
    auto object = ResultObject(answer);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const eng::Json* data = Member(std::get<eng::Json>(object), "data");
    if (!data || !data->is_object()) return Malformed("the player-data answer lacks its data map");
    PlayerData out;
    for (const auto& [key, value] : data->items()) {
        // One wrong value fails the whole answer, so the caller never receives a map with some of
        // the player's keys left out.
        if (!value.is_string()) return Malformed("a player-data value is not a text");
        out.emplace(key, value.get<std::string>());
    }
    return out;
}

// Used where only success matters. The members are ignored, but the body must still be a JSON
// object, which is why DoneAnswer sends {} and not an empty body.
Decoded<std::monostate> DecodeDone(const WireAnswer& answer) {
    auto object = ResultObject(answer);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    return std::monostate{};
}

Decoded<SignInRequest> ParseSignIn(std::string_view body) {
    auto object = RequestObject(body);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const auto& o = std::get<eng::Json>(object);
    const eng::Json* id = Member(o, "customId");
    const eng::Json* create = Member(o, "createAccount");
    if (!IsName(id, kMaxCustomIdBytes))
        return Error(BackendCode::InvalidRequest,
                     "\"customId\" must be a text of 1 to 128 bytes without control characters");
    // The flag may be left out and then counts as false, so no account is created unless the
    // client asks for it. A member that is present must be a boolean; null is refused.
    if (create && !create->is_boolean())
        return Error(BackendCode::InvalidRequest, "\"createAccount\" must be true or false");
    return SignInRequest{id->get<std::string>(), create && create->get<bool>()};
}

Decoded<std::string> ParseDisplayName(std::string_view body) {
    auto object = RequestObject(body);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const eng::Json* name = Member(std::get<eng::Json>(object), "displayName");
    if (!name || !name->is_string())
        return Error(BackendCode::InvalidRequest, "\"displayName\" must be a text");
    const auto& text = name->get_ref<const std::string&>();
    // The search for something other than a space also fails on an empty text, so both cases end
    // here. The limit counts code points, not bytes: 32 characters of four bytes each, 128 bytes
    // in all, are accepted. Spaces around a name are kept.
    if (text.find_first_not_of(' ') == std::string::npos || CodePoints(text) > kMaxDisplayNameCharacters ||
        HasControlCharacter(text))
        return Error(BackendCode::InvalidDisplayName,
                     "a display name has 1 to 32 characters, not only spaces, and no control characters");
    return text;
}

Decoded<PlayerData> ParsePlayerData(std::string_view body) {
    auto object = RequestObject(body);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const eng::Json* data = Member(std::get<eng::Json>(object), "data");
    if (!data || !data->is_object())
        return Error(BackendCode::InvalidRequest, "\"data\" must be an object of texts");
    // An empty map passes, and so do exactly 64 keys. The body limit applies as well: two values
    // of 512 KiB already make 1 MiB, which leaves no room for the JSON around them, so such a
    // write is refused earlier with RequestTooLarge.
    if (data->size() > kMaxKeys) return Error(BackendCode::TooManyKeys, "a write holds at most 64 keys");
    PlayerData out;
    for (const auto& [key, value] : data->items()) {
        if (auto error = CheckKey(key, BackendCode::InvalidRequest)) return *error;
        if (!value.is_string()) return Error(BackendCode::InvalidRequest, "every value must be a text");
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > kMaxValueBytes)
            return Error(BackendCode::ValueTooLarge, "a value has at most 512 KiB");
        // Both stores keep texts; PostgreSQL's cannot hold a zero byte.
        if (text.find('\0') != std::string::npos)
            return Error(BackendCode::InvalidRequest, "a value must not hold a zero character");
        out.emplace(key, text);
    }
    return out;
}

Decoded<std::vector<StatisticUpdate>> ParseStatistics(std::string_view body) {
    auto object = RequestObject(body);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const eng::Json* list = Member(std::get<eng::Json>(object), "statistics");
    // Unlike a data write, an empty list is refused. The updates keep the order of the request and
    // a repeated name stays in twice, so what a repetition means is left to whoever applies the
    // list.
    if (!list || !list->is_array() || list->empty() || list->size() > kMaxStatistics)
        return Error(BackendCode::InvalidStatistic, "\"statistics\" must be a list of 1 to 64 statistics");
    std::vector<StatisticUpdate> out;
    for (const auto& entry : *list) {
        // Member needs an object, so an entry of another type gives null here and fails the name
        // check below.
        const eng::Json* name = entry.is_object() ? Member(entry, "name") : nullptr;
        const eng::Json* value = entry.is_object() ? Member(entry, "value") : nullptr;
        if (!IsName(name, kMaxNameBytes))
            return Error(BackendCode::InvalidStatistic, "a statistic's name is a text of 1 to 64 bytes");
        if (!value || !value->is_number_integer() ||
            value->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            value->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            return Error(BackendCode::InvalidStatistic, "a statistic's value is a 32-bit whole number");
        out.push_back({name->get<std::string>(), static_cast<std::int32_t>(value->get<std::int64_t>())});
    }
    return out;
}

Decoded<EventRequest> ParseEvent(std::string_view body) {
    auto object = RequestObject(body);
    if (auto* error = std::get_if<BackendError>(&object)) return *error;
    const auto& o = std::get<eng::Json>(object);
    const eng::Json* name = Member(o, "name");
    const eng::Json* members = Member(o, "body");
    if (!IsName(name, kMaxNameBytes))
        return Error(BackendCode::InvalidEvent, "an event's name is a text of 1 to 64 bytes");
    if (!members || !members->is_object())
        return Error(BackendCode::InvalidEvent, "an event's body is an object");
    if (members->size() > kMaxKeys)
        return Error(BackendCode::TooManyKeys, "an event body holds at most 64 keys");
    // Only the keys of the body's top level are checked; the values may be of any JSON type and go
    // on as they are. The body is written out again from the parsed form, so spacing in the
    // request is not kept.
    for (const auto& [key, value] : members->items())
        if (auto error = CheckKey(key, BackendCode::InvalidEvent)) return *error;
    return EventRequest{name->get<std::string>(), eng::DumpJson(*members)};
}

// The three member names and types are those ErrorOf looks for; if one changed here alone, the
// client would report MalformedAnswer in place of the real error.
WireAnswer ErrorAnswer(const BackendError& error) {
    return {StatusOf(error.code),
            eng::DumpJson({{"code", error.code}, {"error", error.name}, {"message", error.message}})};
}

WireAnswer SignInAnswerOf(const SignInResult& result, std::string_view ticket) {
    return Ok({{"playerId", result.playerId}, {"newlyCreated", result.newlyCreated}, {"ticket", ticket}});
}

WireAnswer DisplayNameAnswer(std::string_view name) {
    return Ok({{"displayName", name}});
}

WireAnswer ServerTimeAnswer(eng::UtcTime time) {
    // The bare count is sent, and DecodeServerTime reads it as milliseconds, so this holds only
    // while eng::UtcTime ticks in milliseconds.
    return Ok({{"time", time.time_since_epoch().count()}});
}

WireAnswer PlayerDataAnswer(const PlayerData& data) {
    return Ok({{"data", DataObject(data)}});
}

WireAnswer DoneAnswer() {
    return Ok(eng::Json::object());
}

}  // namespace wire
}  // namespace svc
