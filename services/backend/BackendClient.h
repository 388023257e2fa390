#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/Clock.h"
#include "services/backend/BackendError.h"

namespace svc {

// Per-player data: key to text.
using PlayerData = std::map<std::string, std::string>;

struct SignInResult {
    std::string playerId;
    bool newlyCreated = false;
};

struct StatisticUpdate {
    std::string name;
    std::int32_t value = 0;
};

// The body of a player event: member name to a plain value.
using EventValue = std::variant<std::int64_t, double, bool, std::string>;
using EventBody = std::map<std::string, EventValue>;

template <class T>
using ResultCallback = std::function<void(const T&)>;
using DoneCallback = std::function<void()>;
using ErrorCallback = std::function<void(const BackendError&)>;

// The game's face of the backend: seven operations, each with a result callback and a failure
// callback. Every call ends in exactly one of the two, always on the engine's main loop (posted to it,
// never inside the call), and calls are carried out in the order they were made. Every call but the
// sign-in needs a signed-in session: the client keeps the ticket of its last successful sign-in.
class BackendClient {
public:
    virtual ~BackendClient() = default;

    // Signs in with the device's own identifier; an identifier the backend has not seen creates an
    // account when createAccount is set (else it fails with AccountNotFound).
    virtual void SignIn(std::string customId, bool createAccount, ResultCallback<SignInResult> onResult,
                        ErrorCallback onError) = 0;
    // Answers the display name that the backend kept.
    virtual void SetDisplayName(std::string name, ResultCallback<std::string> onResult,
                                ErrorCallback onError) = 0;
    virtual void GetServerTime(ResultCallback<eng::UtcTime> onResult, ErrorCallback onError) = 0;
    // Every key of the signed-in player.
    virtual void ReadPlayerData(ResultCallback<PlayerData> onResult, ErrorCallback onError) = 0;
    // Writes the keys given (others stay as they are), all of them or none.
    virtual void WritePlayerData(PlayerData data, DoneCallback onDone, ErrorCallback onError) = 0;
    virtual void UpdateStatistics(std::vector<StatisticUpdate> statistics, DoneCallback onDone,
                                  ErrorCallback onError) = 0;
    virtual void WriteEvent(std::string name, EventBody body, DoneCallback onDone, ErrorCallback onError) = 0;
};

}  // namespace svc
