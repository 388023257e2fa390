#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "services/backend/BackendClient.h"
#include "services/backend/Call.h"

namespace svc {

// Carries a request to a server and brings back its answer, on the client's worker thread.
class Transport {
public:
    virtual ~Transport() = default;
    // Waits for the answer. A request that got none (refused, timed out, malformed) answers one of the
    // client's own error codes; it never waits longer than the transport's time-outs.
    virtual WireAnswer Send(const WireRequest& request, std::string_view ticket) = 0;
    // Called from another thread when the client closes: ends a Send under way as soon as it can.
    virtual void Abort() {}
};

// A client with one worker thread: calls leave one at a time in the order they were made (an upload
// never overtakes an older one), and each callback is posted to the main loop.
class QueuedBackendClient final : public BackendClient {
public:
    explicit QueuedBackendClient(std::unique_ptr<Transport> transport);
    // Ends the call under way and fails every call still queued with ClientClosed (posted as usual).
    ~QueuedBackendClient() override;
    QueuedBackendClient(const QueuedBackendClient&) = delete;
    QueuedBackendClient& operator=(const QueuedBackendClient&) = delete;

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

private:
    void Enqueue(Call call);
    void Run();

    std::unique_ptr<Transport> transport;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Call> queue;
    bool closing = false;
    std::string ticket;  // the worker's alone
    std::thread worker;
};

}  // namespace svc
