/*
 * Works out the reward once at start and pays it out on the claim. Start scales the stage's gold
 * by the share of Orcs killed and shows the result, which OnClaim later grants from the same list,
 * so the player gets what was shown. OnClaim then takes one of three ways: a tutorial stage, a
 * missing save controller, or the full path that grants, counts, reports, changes the scene and
 * saves.
 */
#include "game/Scripts/Canvas/GameScene/Defeat/DefeatPage.h"

#include <algorithm>

#include "game/Scripts/Canvas/GameScene/MatchResult.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::ui {

namespace {

// Without game data the stage reads as 0, which OnClaim handles like the tutorial.
int StageIndex() {
    const core::GameData* data = core::GameData::Instance();
    return data ? data->StageIndex : 0;
}

}  // namespace

void DefeatPage::Start() {
    Page::Start();
    rewards.clear();
    const core::GameData* data = core::GameData::Instance();
    const ::GameManager* match = ::GameManager::Instance();
    const core::OrcPlayerManager* orc = match ? match->OrcPlayer() : nullptr;
    // If either is missing the list stays empty, and the claim grants nothing.
    if (data && orc) {
        const auto& stageRewards = data->BattleRewards;
        const auto gold = std::find_if(stageRewards.begin(), stageRewards.end(),
                                       [](const auto& r) { return r.type == core::RewardType::Gold; });
        if (gold != stageRewards.end()) {
            // The fraction is dropped: 50 gold at a kill ratio of 0.25 is 12.5 and gives 12. A
            // result of 0 adds no reward line.
            const int amount = core::TruncToInt(gold->amount * static_cast<double>(orc->GetOrcKillRatio()));
            if (amount > 0) rewards.push_back({core::RewardType::Gold, amount});
        }
    }
    match_result::ShowRewardLines(rewardParent.Get(), rewards);
}

void DefeatPage::OnClaim() {
    if (hasClaimed) return;
    // Set ahead of all other work, so a second click cannot grant again; nothing in this class
    // resets it.
    hasClaimed = true;
    SetInteractable(false);
    core::SaveController* saves = core::SaveController::Instance();
    const int stage = StageIndex();
    if (stage <= 0) {
        // A lost tutorial: nothing granted, counted or reported; the save keeps the lessons seen.
        const ::GameManager* match = ::GameManager::Instance();
        const bool surrendered = match && match->HasSurrender();
        match_result::GoToScene(surrendered ? core::ESceneName::MenuScene : core::ESceneName::GameScene);
        if (saves) saves->Save(false);
        return;
    }
    if (!saves) {
        eng::Log::Error("The defeat page found no save controller; nothing is granted");
        match_result::GoToScene(core::ESceneName::MenuScene);
        return;
    }
    // The grants and the counters go in before the single Save at the end, so that one save holds
    // them together.
    for (const core::RewardData& reward : rewards) {
        if (reward.type == core::RewardType::Gold) saves->AddGold(reward.amount);
        if (reward.type == core::RewardType::Gem) saves->AddGem(reward.amount);
    }
    if (core::GameData* data = core::GameData::Instance()) data->AfterGameSessionRewards = rewards;
    if (const core::GameMetadataManager* counters = match_result::MatchCounters())
        match_result::AddToLifetimeCounters(*saves, *counters, match_result::Outcome::Defeat);
    // Read after the lifetime counters were added, and captured by value like the stage, so the
    // reports need neither this page nor the save controller when they run.
    const int battles = saves->BattleCount();
    match_result::ReportToBackend({
        [stage](cloud::PlayFabEvents& events) { return events.SendLevelFailedEvent(stage); },
        [battles](cloud::PlayFabEvents& events) { return events.UpdateGameCountStat(battles); },
    });
    // The scene change waits before it loads, so this save still lands in this frame.
    match_result::GoToScene(core::ESceneName::MenuScene);
    saves->Save(false);
}

}  // namespace selvane::keldwyn::ui
