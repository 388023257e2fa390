#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "services/backend/BackendClient.h"
#include "services/backend/Call.h"

namespace svc {

class BackendCore;

// A backend client for tests: every call waits until the test completes it, in any order, with any
// result or failure. Callbacks are posted to the main loop, as the real clients do, so they arrive
// at the next drain (the next frame), never inside the completing call. Serve hands a call to a real
// backend core instead, ticket and all.
class FakeBackendClient final : public BackendClient {
public:
    // What a call asked for, as the game passed it.
    struct Request {
        Operation operation = Operation::GetServerTime;
        std::string customId;
        bool createAccount = false;
        std::string name;  // display name or event name
        PlayerData data;
        std::vector<StatisticUpdate> statistics;
        EventBody body;
    };

    void SignIn(std::string customId, bool createAccount, ResultCallback<SignInResult> onResult,
                ErrorCallback onError) override;
    void SetDisplayName(std::string name, ResultCallback<std::string> onResult,
                        ErrorCallback onError) override;
    void GetServerTime(ResultCallback<eng::UtcTime> onResult, ErrorCallback onError) override;
    void ReadPlayerData(ResultCallback<PlayerData> onResult, ErrorCallback onError) override;
    void WritePlayerData(PlayerData data, DoneCallback onDone, ErrorCallback onError) override;
    void UpdateStatistics(std::vector<StatisticUpdate> statistics, DoneCallback onDone,
                          ErrorCallback onError) override;
    void WriteEvent(std::string name, EventBody body, DoneCallback onDone, ErrorCallback onError) override;

    // Calls not completed yet, oldest first; index i below counts in this list.
    std::size_t PendingCount() const { return pending.size(); }
    const Request& Pending(std::size_t i) const { return pending.at(i).request; }
    // Every call made so far, completed or not.
    const std::vector<Request>& History() const { return history; }

    // Completions; each returns false (and completes nothing) when call i does not exist or is of
    // another kind than the result given.
    bool SucceedSignIn(std::size_t i, const SignInResult& result);
    bool SucceedDisplayName(std::size_t i, const std::string& kept);
    bool SucceedServerTime(std::size_t i, eng::UtcTime time);
    bool SucceedReadPlayerData(std::size_t i, const PlayerData& data);
    // A write, a statistics update or an event.
    bool SucceedDone(std::size_t i);
    bool Fail(std::size_t i, int code, std::string message = "a scripted failure");
    bool Fail(std::size_t i, BackendCode code, std::string message = "a scripted failure") {
        return Fail(i, static_cast<int>(code), std::move(message));
    }
    // Answers call i (or every pending call, in order) from a real core, which sees this client's ticket.
    bool Serve(std::size_t i, BackendCore& core);
    void ServeAll(BackendCore& core);

private:
    struct Entry {
        Request request;
        Call call;
    };
    void Add(Request request, Call call);
    bool Complete(std::size_t i, Operation expected, const WireAnswer& answer);

    std::vector<Entry> pending;
    std::vector<Request> history;
    std::string ticket;
};

}  // namespace svc
