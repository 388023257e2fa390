#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"
#include "game/Scripts/Cloud/Events/PlayFabEvents.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/RewardData.h"
#include "game/Scripts/Session/ESceneName.h"
#include "game/Scripts/Session/Save/SaveController.h"

// What the victory and defeat pages share: their reward lines, the lifetime counters a battle
// adds to the save, and the guarded report to the backend.
namespace selvane::keldwyn::ui::match_result {

// Removes the reward lines under the parent, then adds one line per reward, in list order, from
// the scene's reward-line templates; a reward type without a template gets no line.
std::vector<RewardSlot*> ShowRewardLines(eng::Object* parent, std::span<const core::RewardData> rewards);

enum class Outcome { Victory, Defeat };

// The battle's counters into the save's lifetime counters, plus one battle (and one defeat). Only a
// victory counts the Orc structures destroyed.
void AddToLifetimeCounters(core::SaveController& saves, const core::GameMetadataManager& counters,
                           Outcome outcome);

using BackendSend = std::function<eng::Result<void>(cloud::PlayFabEvents&)>;
// Runs the sends in order; the first that fails (or a run without the events service) is logged
// with "PlayFab event error: " and skips the rest. The caller goes on either way.
void ReportToBackend(std::initializer_list<BackendSend> sends);

// Through the session's curtain; logged when the run has no session.
void GoToScene(core::ESceneName scene);

// The battle's counters, or null (logged) when the scene has no match.
const core::GameMetadataManager* MatchCounters();

}  // namespace selvane::keldwyn::ui::match_result
