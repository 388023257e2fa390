#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/backend/Protocol.h"

namespace svc {

// One call as every client carries it: the request to send, and what to do with its answer (decode it,
// keep a sign-in's ticket, post the caller's callback to the main loop). Finish runs once.
struct Call {
    WireRequest request;
    // Set when the call is refused before it leaves (a text that is not UTF-8): the answer to finish with.
    std::optional<WireAnswer> refused;
    std::function<void(const WireAnswer& answer, std::string& ticket)> finish;
};

namespace calls {
Call SignIn(std::string customId, bool createAccount, ResultCallback<SignInResult> onResult,
            ErrorCallback onError);
Call SetDisplayName(std::string name, ResultCallback<std::string> onResult, ErrorCallback onError);
Call GetServerTime(ResultCallback<eng::UtcTime> onResult, ErrorCallback onError);
Call ReadPlayerData(ResultCallback<PlayerData> onResult, ErrorCallback onError);
Call WritePlayerData(const PlayerData& data, DoneCallback onDone, ErrorCallback onError);
Call UpdateStatistics(const std::vector<StatisticUpdate>& statistics, DoneCallback onDone,
                      ErrorCallback onError);
Call WriteEvent(std::string_view name, const EventBody& body, DoneCallback onDone, ErrorCallback onError);
}  // namespace calls

// The answer of a call that never reached a server.
WireAnswer ClientFailure(BackendCode code, std::string message);

}  // namespace svc
