/*
 * Records each backend call and holds it until a test completes it. Every operation notes its
 * arguments in a Request, builds the same Call that real clients use, and queues both through Add.
 * All completions, scripted or served by a core, end in Complete, which takes the entry out and
 * runs its finish with this client's ticket. A sign-in completed first therefore supplies the
 * ticket for calls served after it.
 */
#include "services/backend/FakeBackendClient.h"

#include "services/core/BackendCore.h"

namespace svc {
namespace {

// The ticket a scripted sign-in hands out: well formed, known to no server.
constexpr const char* kScriptedTicket = "0000000000000000000000000000000000000000000000000000000000000000";

// Sets only the operation; fields that the operation does not use keep their defaults.
FakeBackendClient::Request RequestOf(Operation operation) {
    FakeBackendClient::Request r;
    r.operation = operation;
    return r;
}

}  // namespace

void FakeBackendClient::Add(Request request, Call call) {
    // The history takes its copy first, because the next line moves the request into the pending
    // list.
    history.push_back(request);
    pending.push_back({std::move(request), std::move(call)});
}

void FakeBackendClient::SignIn(std::string customId, bool createAccount,
                               ResultCallback<SignInResult> onResult, ErrorCallback onError) {
    Request r = RequestOf(Operation::SignIn);
    // Copied, not moved, since the same identifier is still needed to build the call.
    r.customId = customId;
    r.createAccount = createAccount;
    Add(std::move(r),
        calls::SignIn(std::move(customId), createAccount, std::move(onResult), std::move(onError)));
}

void FakeBackendClient::SetDisplayName(std::string name, ResultCallback<std::string> onResult,
                                       ErrorCallback onError) {
    Request r = RequestOf(Operation::SetDisplayName);
    r.name = name;
    Add(std::move(r), calls::SetDisplayName(std::move(name), std::move(onResult), std::move(onError)));
}

void FakeBackendClient::GetServerTime(ResultCallback<eng::UtcTime> onResult, ErrorCallback onError) {
    Add(RequestOf(Operation::GetServerTime), calls::GetServerTime(std::move(onResult), std::move(onError)));
}

void FakeBackendClient::ReadPlayerData(ResultCallback<PlayerData> onResult, ErrorCallback onError) {
    Add(RequestOf(Operation::ReadPlayerData), calls::ReadPlayerData(std::move(onResult), std::move(onError)));
}

void FakeBackendClient::WritePlayerData(PlayerData data, DoneCallback onDone, ErrorCallback onError) {
    Request r = RequestOf(Operation::WritePlayerData);
    r.data = data;
    Add(std::move(r), calls::WritePlayerData(data, std::move(onDone), std::move(onError)));
}

void FakeBackendClient::UpdateStatistics(std::vector<StatisticUpdate> statistics, DoneCallback onDone,
                                         ErrorCallback onError) {
    Request r = RequestOf(Operation::UpdateStatistics);
    r.statistics = statistics;
    Add(std::move(r), calls::UpdateStatistics(statistics, std::move(onDone), std::move(onError)));
}

void FakeBackendClient::WriteEvent(std::string name, EventBody body, DoneCallback onDone,
                                   ErrorCallback onError) {
    Request r = RequestOf(Operation::WriteEvent);
    r.name = name;
    r.body = body;
    Add(std::move(r), calls::WriteEvent(name, body, std::move(onDone), std::move(onError)));
}

bool FakeBackendClient::Complete(std::size_t i, Operation expected, const WireAnswer& answer) {
    // Checked before anything is touched, so a wrong index or a result of the wrong kind leaves
    // the call pending and can be followed by the right completion.
    if (i >= pending.size() || pending[i].request.operation != expected) return false;
    // The entry is taken out before finish runs, so it can't be completed twice. Later entries
    // move down by one: once call 0 is done, the former call 1 is call 0.
    Entry entry = std::move(pending[i]);
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    entry.call.finish(answer, ticket);
    return true;
}

bool FakeBackendClient::SucceedSignIn(std::size_t i, const SignInResult& result) {
    // The scripted ticket travels inside the answer and reaches the ticket member through finish,
    // the same way as one from a core.
    return Complete(i, Operation::SignIn, wire::SignInAnswerOf(result, kScriptedTicket));
}

bool FakeBackendClient::SucceedDisplayName(std::size_t i, const std::string& kept) {
    return Complete(i, Operation::SetDisplayName, wire::DisplayNameAnswer(kept));
}

bool FakeBackendClient::SucceedServerTime(std::size_t i, eng::UtcTime time) {
    return Complete(i, Operation::GetServerTime, wire::ServerTimeAnswer(time));
}

bool FakeBackendClient::SucceedReadPlayerData(std::size_t i, const PlayerData& data) {
    return Complete(i, Operation::ReadPlayerData, wire::PlayerDataAnswer(data));
}

bool FakeBackendClient::SucceedDone(std::size_t i) {
    if (i >= pending.size()) return false;
    const Operation op = pending[i].request.operation;
    // These three operations share the answer without a result. Any other kind would need a value,
    // so it is turned down here.
    if (op != Operation::WritePlayerData && op != Operation::UpdateStatistics && op != Operation::WriteEvent)
        return false;
    return Complete(i, op, wire::DoneAnswer());
}

bool FakeBackendClient::Fail(std::size_t i, int code, std::string message) {
    if (i >= pending.size()) return false;
    // Any number is accepted, so a test can also script a code without a name of its own, which is
    // then called "Error".
    const auto answer =
        wire::ErrorAnswer(BackendError::Make(code, std::string(CodeName(code)), std::move(message)));
    // Passes the entry's own operation, so the kind always matches: every sort of call can fail.
    return Complete(i, pending[i].request.operation, answer);
}

bool FakeBackendClient::Serve(std::size_t i, BackendCore& core) {
    if (i >= pending.size()) return false;
    // These references point into the pending list and end when Complete erases the entry. The
    // answer is therefore worked out beforehand as a value of its own.
    const Call& call = pending[i].call;
    const WireRequest& request = call.request;
    // Before the first successful sign-in the header is left empty, instead of holding "Bearer "
    // with nothing after it.
    const std::string authorization = ticket.empty() ? std::string() : "Bearer " + ticket;
    // A call refused for its text finishes with the stored refusal and never reaches the core.
    const WireAnswer answer =
        call.refused ? *call.refused : core.Handle(request.operation, authorization, request.body);
    return Complete(i, request.operation, answer);
}

void FakeBackendClient::ServeAll(BackendCore& core) {
    // Serving index 0 removes the oldest entry each time, so calls run in the order they were made
    // and the loop ends. Callbacks are only posted meanwhile, so calls they make later stay
    // pending until the next round.
    while (!pending.empty())
        Serve(0, core);
}

}  // namespace svc
