#pragma once

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::cloud {

// Reports battle results to the game backend as two player statistics and two player events,
// without waiting for an answer: each send returns at once and its answer is only logged. A
// request that cannot be sent at all (no backend in the run) fails at once, and the caller logs it.
class PlayFabEvents : public core::SceneSingleton<PlayFabEvents> {
public:
    struct EventRequest {
        std::string EventName;
        std::map<std::string, int> Body;
    };

    // "AdventureMaxLevel" = level.
    eng::Result<void> UpdateMaxAdventureLevelStat(int level);
    // "GameCount" = gameCount.
    eng::Result<void> UpdateGameCountStat(int gameCount);
    // "level_success" with {"level": levelId}.
    eng::Result<void> SendLevelSuccessEvent(int levelId);
    // "level_failed" with {"level": levelId}.
    eng::Result<void> SendLevelFailedEvent(int levelId);
    eng::Result<void> SendEvent(const EventRequest& request);

private:
    eng::Result<void> UpdateStatistic(const std::string& name, int value);
};

}  // namespace selvane::keldwyn::cloud
