/*
 * Builds a Call for each backend operation: the encoded request, a refusal if its text is not
 * valid UTF-8, and a finish function for the answer. The functions in calls differ only in what
 * they pass to Make: the body, the validity check, the decoder and the way the result is
 * delivered. Finish decodes at once, wherever it is called, but leaves the caller's callback to
 * the main loop.
 */
#include "services/backend/Call.h"

#include <algorithm>
#include <utility>

#include "engine/core/MainLoop.h"

namespace svc {
namespace {

// Decodes the answer and posts exactly one of the two callbacks; keep runs first, where the answer
// arrived, with the decoded value (a sign-in keeps its ticket there, before the next call leaves). Both
// callbacks move to the main loop, so whatever they hold is also released there.
template <class Value, class Decode, class Deliver, class Keep>
Call Make(Operation operation, std::string body, bool validText, Decode decode, Deliver deliver,
          ErrorCallback onError, Keep keep) {
    Call call;
    call.request = {operation, std::move(body)};
    // The body has already been encoded by the caller at this point, so a set refused is the only
    // sign that the request must not be sent. Whoever carries the call has to look at it first.
    if (!validText)
        call.refused = ClientFailure(BackendCode::InvalidRequest, "a text of the call is not valid UTF-8");
    // Finish moves its callbacks out when it runs, so it is mutable and good for one run only.
    call.finish = [decode, deliver = std::move(deliver), onError = std::move(onError), keep](
                      const WireAnswer& answer, std::string& ticket) mutable {
        auto decoded = decode(answer);
        // Runs only when decoding gave a value, so a failed sign-in leaves the earlier ticket in
        // place.
        if (auto* value = std::get_if<Value>(&decoded)) keep(*value, ticket);
        eng::MainLoop::Post([deliver = std::move(deliver), onError = std::move(onError),
                             decoded = std::move(decoded)]() mutable {
            if (auto* error = std::get_if<BackendError>(&decoded)) {
                if (onError) onError(*error);
            } else {
                deliver(std::get<Value>(decoded));
            }
        });
    };
    return call;
}

// Used by the calls that have nothing to store. It is generic so that one object fits every value
// type.
constexpr auto kKeepNothing = [](const auto&, std::string&) {};

bool Valid(std::string_view text) {
    return wire::IsValidUtf8(text);
}
// One bad key or value refuses the whole write. Empty data counts as valid.
bool Valid(const PlayerData& data) {
    return std::all_of(data.begin(), data.end(),
                       [](const auto& kv) { return Valid(kv.first) && Valid(kv.second); });
}
bool Valid(const EventBody& body) {
    return std::all_of(body.begin(), body.end(), [](const auto& kv) {
        // Null for numbers and booleans, whose entries then need only a valid key.
        const auto* text = std::get_if<std::string>(&kv.second);
        return Valid(kv.first) && (!text || Valid(*text));
    });
}

// Wraps the caller's callback so that an empty one is allowed: the result is then dropped without
// a call.
template <class T>
auto Deliver(ResultCallback<T> onResult) {
    return [onResult = std::move(onResult)](const T& value) {
        if (onResult) onResult(value);
    };
}

auto DeliverDone(DoneCallback onDone) {
    // A call without a result still needs a success value that can be told apart from a
    // BackendError; monostate fills that place.
    return [onDone = std::move(onDone)](const std::monostate&) {
        if (onDone) onDone();
    };
}

}  // namespace

// Gives a failure made on the client the same shape as a server's error answer, so finish needs no
// separate path for it.
WireAnswer ClientFailure(BackendCode code, std::string message) {
    return wire::ErrorAnswer(BackendError::Make(code, std::move(message)));
}

namespace calls {

// The one call that stores something: the decoded answer holds both the ticket and the result, and
// the caller is handed only the result.
Call SignIn(std::string customId, bool createAccount, ResultCallback<SignInResult> onResult,
            ErrorCallback onError) {
    return Make<wire::SignInAnswer>(
        Operation::SignIn, wire::SignInBody(customId, createAccount), Valid(customId), wire::DecodeSignIn,
        [onResult = std::move(onResult)](const wire::SignInAnswer& a) {
            if (onResult) onResult(a.result);
        },
        std::move(onError), [](const wire::SignInAnswer& a, std::string& ticket) { ticket = a.ticket; });
}

Call SetDisplayName(std::string name, ResultCallback<std::string> onResult, ErrorCallback onError) {
    return Make<std::string>(Operation::SetDisplayName, wire::DisplayNameBody(name), Valid(name),
                             wire::DecodeDisplayName, Deliver(std::move(onResult)), std::move(onError),
                             kKeepNothing);
}

Call GetServerTime(ResultCallback<eng::UtcTime> onResult, ErrorCallback onError) {
    // There is no body and no text from the caller, so nothing can be refused here.
    return Make<eng::UtcTime>(Operation::GetServerTime, {}, true, wire::DecodeServerTime,
                              Deliver(std::move(onResult)), std::move(onError), kKeepNothing);
}

Call ReadPlayerData(ResultCallback<PlayerData> onResult, ErrorCallback onError) {
    return Make<PlayerData>(Operation::ReadPlayerData, {}, true, wire::DecodePlayerData,
                            Deliver(std::move(onResult)), std::move(onError), kKeepNothing);
}

Call WritePlayerData(const PlayerData& data, DoneCallback onDone, ErrorCallback onError) {
    return Make<std::monostate>(Operation::WritePlayerData, wire::PlayerDataBody(data), Valid(data),
                                wire::DecodeDone, DeliverDone(std::move(onDone)), std::move(onError),
                                kKeepNothing);
}

Call UpdateStatistics(const std::vector<StatisticUpdate>& statistics, DoneCallback onDone,
                      ErrorCallback onError) {
    // Only the names are checked, since the values are plain integers. A single bad name refuses
    // the whole update.
    return Make<std::monostate>(
        Operation::UpdateStatistics, wire::StatisticsBody(statistics),
        std::all_of(statistics.begin(), statistics.end(), [](const auto& s) { return Valid(s.name); }),
        wire::DecodeDone, DeliverDone(std::move(onDone)), std::move(onError), kKeepNothing);
}

Call WriteEvent(std::string_view name, const EventBody& body, DoneCallback onDone, ErrorCallback onError) {
    return Make<std::monostate>(Operation::WriteEvent, wire::EventBody(name, body),
                                Valid(name) && Valid(body), wire::DecodeDone, DeliverDone(std::move(onDone)),
                                std::move(onError), kKeepNothing);
}

}  // namespace calls
}  // namespace svc
