#include "game/Scripts/Cloud/Events/PlayFabEvents.h"

namespace selvane::keldwyn::cloud {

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
    std::string body;
    for (const auto& [key, value] : request.Body)
        body += (body.empty() ? "\"" : ", \"") + key + "\": " + std::to_string(value);
    eng::Log::Info("Backend not connected; player event not sent: " + request.EventName + " {" + body + "}");
    return eng::Done();
}

eng::Result<void> PlayFabEvents::UpdateStatistic(const std::string& name, int value) {
    eng::Log::Info("Backend not connected; statistic not sent: " + name + " = " + std::to_string(value));
    return eng::Done();
}

}  // namespace selvane::keldwyn::cloud
