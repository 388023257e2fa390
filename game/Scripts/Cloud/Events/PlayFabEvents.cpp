/*
 * Hands battle results to the backend found in the world and returns without waiting. The level
 * and count calls only fix a name and a key, then go through SendEvent or UpdateStatistic, which
 * look the backend up anew on each call, so none is cached. A missing backend is the one failure a
 * caller sees; what the backend answers later reaches the log through callbacks.
 */
#include "game/Scripts/Cloud/Events/PlayFabEvents.h"

#include "services/backend/BackendClient.h"

namespace selvane::keldwyn::cloud {

namespace {

constexpr const char* kNoBackend = "no game backend in this run";

}  // namespace

eng::Result<void> PlayFabEvents::UpdateMaxAdventureLevelStat(int level) {
    return UpdateStatistic("AdventureMaxLevel", level);
}

eng::Result<void> PlayFabEvents::UpdateGameCountStat(int gameCount) {
    return UpdateStatistic("GameCount", gameCount);
}

eng::Result<void> PlayFabEvents::SendLevelSuccessEvent(int levelId) {
    return SendEvent({"level_success", {{"level", levelId}}});
}

eng::Result<void> PlayFabEvents::SendLevelFailedEvent(int levelId) {
    return SendEvent({"level_failed", {{"level", levelId}}});
}

eng::Result<void> PlayFabEvents::SendEvent(const EventRequest& request) {
    svc::BackendClient* backend = GetWorld().Find<svc::BackendClient>();
    if (!backend) return eng::Failure{kNoBackend};
    svc::EventBody body;
    // Widens each int to 64 bits for the event body; level 7 leaves as {"level": 7}.
    for (const auto& [key, value] : request.Body)
        body.emplace(key, std::int64_t{value});
    backend->WriteEvent(
        request.EventName, std::move(body),
        [] { eng::Log::Info("SendLevelCompletedEvent Event PlayStream OK"); },
        [](const svc::BackendError& error) { eng::Log::Error("Error PlayFab Event : " + error.report); });
    return eng::Done();
}

eng::Result<void> PlayFabEvents::UpdateStatistic(const std::string& name, int value) {
    svc::BackendClient* backend = GetWorld().Find<svc::BackendClient>();
    if (!backend) return eng::Failure{kNoBackend};
    // The success callback copies name, since the string built for this call may be gone when the
    // answer comes.
    backend->UpdateStatistics(
        {{name, value}}, [name, value] { eng::Log::Info(name + " stats: " + std::to_string(value)); },
        [](const svc::BackendError& error) { eng::Log::Error(error.message); });
    return eng::Done();
}

}  // namespace selvane::keldwyn::cloud
