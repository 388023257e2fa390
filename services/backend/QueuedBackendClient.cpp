/*
 * Runs backend calls one after another on a worker thread. Each public method packs its arguments
 * and callbacks into a Call and queues it, without waiting for an answer. Run takes calls in
 * order, gets an answer for each and hands it to the call's finish. The mutex guards the queue and
 * the closing flag.
 */
#include "services/backend/QueuedBackendClient.h"

namespace svc {

// The thread starts inside the initialiser list and members are initialised in the order of their
// declaration, so worker must be declared after everything Run uses.
QueuedBackendClient::QueuedBackendClient(std::unique_ptr<Transport> t)
    : transport(std::move(t)), worker([this] { Run(); }) {}

QueuedBackendClient::~QueuedBackendClient() {
    {
        // Set under the mutex, so the worker cannot test its condition, miss the change and then
        // sleep through the wake-up.
        std::lock_guard lock(mutex);
        closing = true;
    }
    wake.notify_all();
    transport->Abort();
    worker.join();
}

void QueuedBackendClient::Enqueue(Call call) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(call));
    }
    wake.notify_one();
}

void QueuedBackendClient::Run() {
    for (;;) {
        Call call;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return closing || !queue.empty(); });
            // The wait also ends on closing, but the loop leaves only once the queue is empty.
            // Calls still waiting at that point are therefore finished with ClientClosed, not
            // dropped.
            if (queue.empty()) return;
            call = std::move(queue.front());
            queue.pop_front();
        }
        bool closed = false;
        {
            std::lock_guard lock(mutex);
            closed = closing;
        }
        // Sending happens without the lock, so Enqueue never waits for the transport. A refused
        // call skips the transport but still takes its turn, and the ticket is read only now,
        // after all earlier calls have finished.
        const WireAnswer answer =
            closed         ? ClientFailure(BackendCode::ClientClosed, "the game closed its backend client")
            : call.refused ? *call.refused
                           : transport->Send(call.request, ticket);
        call.finish(answer, ticket);
    }
}

void QueuedBackendClient::SignIn(std::string customId, bool createAccount,
                                 ResultCallback<SignInResult> onResult, ErrorCallback onError) {
    Enqueue(calls::SignIn(std::move(customId), createAccount, std::move(onResult), std::move(onError)));
}

void QueuedBackendClient::SetDisplayName(std::string name, ResultCallback<std::string> onResult,
                                         ErrorCallback onError) {
    Enqueue(calls::SetDisplayName(std::move(name), std::move(onResult), std::move(onError)));
}

void QueuedBackendClient::GetServerTime(ResultCallback<eng::UtcTime> onResult, ErrorCallback onError) {
    Enqueue(calls::GetServerTime(std::move(onResult), std::move(onError)));
}

void QueuedBackendClient::ReadPlayerData(ResultCallback<PlayerData> onResult, ErrorCallback onError) {
    Enqueue(calls::ReadPlayerData(std::move(onResult), std::move(onError)));
}

void QueuedBackendClient::WritePlayerData(PlayerData data, DoneCallback onDone, ErrorCallback onError) {
    Enqueue(calls::WritePlayerData(data, std::move(onDone), std::move(onError)));
}

void QueuedBackendClient::UpdateStatistics(std::vector<StatisticUpdate> statistics, DoneCallback onDone,
                                           ErrorCallback onError) {
    Enqueue(calls::UpdateStatistics(statistics, std::move(onDone), std::move(onError)));
}

void QueuedBackendClient::WriteEvent(std::string name, EventBody body, DoneCallback onDone,
                                     ErrorCallback onError) {
    Enqueue(calls::WriteEvent(name, body, std::move(onDone), std::move(onError)));
}

}  // namespace svc
