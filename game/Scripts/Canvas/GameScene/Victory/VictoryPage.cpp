/*
 * Works out the stars and rewards of a won battle when the page starts, then grants them on the
 * claim. Start, OnAdClaim and OnClaim share one list through Rewards, so star rewards and doubling
 * reach the save. The two flags keep the order: doubling is possible only before the claim, and
 * each happens once.
 */
#include "game/Scripts/Canvas/GameScene/Victory/VictoryPage.h"

#include "game/Scripts/Canvas/GameScene/MatchResult.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Utils/Saturate.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

namespace {

// Gems per star won for the first time: 5 on stages 0 to 24, one more each 25 stages.
int GemsPerNewStar(int stageIndex) {
    // Integer division makes the steps: stage 24 gives 0 + 5 = 5 and stage 60 gives 2 + 5 = 7.
    return stageIndex / 25 + 5;
}

}  // namespace

// Falls back to the page's own list when there is no set-up record, so callers always get a list
// they can change.
std::vector<core::RewardData>& VictoryPage::Rewards() {
    if (core::GameData* data = setUp.Get()) return data->BattleRewards;
    return ownRewards;
}

void VictoryPage::Start() {
    Page::Start();
    core::GameData* data = core::GameData::Instance();
    if (!data) eng::Log::Error("The victory page found no set-up record; it shows no stage reward");
    setUp = data;
    stageIndex = data ? data->StageIndex : 0;
    // Stage 0 offers no ad, and neither does a page without a set-up record, whose index stays 0.
    if (adClaimBtn) adClaimBtn->Owner().SetActive(stageIndex > 0);

    core::SaveController* saves = core::SaveController::Instance();
    const core::PlayerData::Adventure::Stage* entry =
        saves ? saves->GetAdventureStageById(stageIndex) : nullptr;
    // A stage with no save entry counts as 0 stars, so all its stars are new.
    const int saved = entry ? entry->starCount : 0;
    const ::GameManager* match = ::GameManager::Instance();
    const core::HumanPlayerManager* human = match ? match->HumanPlayer() : nullptr;
    stars = human ? human->GetVictoryStars() : 1;
    if (starManager) {
        // The amount goes in before the activation, because the manager reads it in OnEnable.
        starManager->SetStarAmount(stars);
        starManager->Owner().SetActive(true);
    }

    std::vector<core::RewardData>& rewards = Rewards();
    // Only stars beyond the saved count pay: 3 stars on stage 30 with 1 saved give 2 x 6 = 12
    // gems. The ticket sits inside this branch, so a repeated three-star win adds none.
    if (const int newStars = stars - saved; newStars > 0) {
        rewards.push_back({core::RewardType::Gem, newStars * GemsPerNewStar(stageIndex)});
        if (stars >= 3) rewards.push_back({core::RewardType::LuckyTicket, 1});
    }
    rewardsSlot.clear();
    for (RewardSlot* slot : match_result::ShowRewardLines(rewardParent.Get(), rewards))
        rewardsSlot.emplace_back(slot);
}

void VictoryPage::OnAdClaim() {
    // Once, and never after the rewards were granted: a late ad must not change what was claimed.
    if (hasDoubled || hasClaimed) return;
    hasDoubled = true;
    if (adClaimBtn) adClaimBtn->interactable = false;
    // The shown lines and the list behind them are doubled separately; both must change or the
    // page would show other amounts than it grants.
    for (const eng::Ref<RewardSlot>& slot : rewardsSlot)
        if (slot) slot->DoubleAmount();
    for (core::RewardData& reward : Rewards())
        reward.amount = core::SaturatingAdd(reward.amount, reward.amount);
    OnRewardDoubleEvent.Invoke();
}

void VictoryPage::OnClaim() {
    if (hasClaimed) return;
    // Set before any granting, so a second tap stops at the check above.
    hasClaimed = true;
    SetInteractable(false);
    if (core::SaveController* saves = core::SaveController::Instance()) {
        const std::vector<core::RewardData>& rewards = Rewards();
        core::Utils::AddRewardsToSave(rewards);
        if (const core::GameMetadataManager* counters = match_result::MatchCounters())
            match_result::AddToLifetimeCounters(*saves, *counters, match_result::Outcome::Victory);
        saves->AddAdventureVictory(stageIndex, stars);
        // Follows the rewards, counters and stage record, so this one save covers them all.
        saves->Save(false);
        if (core::GameData* data = setUp.Get()) data->AfterGameSessionRewards = rewards;

        // The reports capture plain values rather than the page, which the scene change below
        // leaves behind.
        const int stage = stageIndex;
        const int battles = saves->BattleCount();
        match_result::ReportToBackend({
            [stage](cloud::PlayFabEvents& events) { return events.SendLevelSuccessEvent(stage); },
            [stage](cloud::PlayFabEvents& events) { return events.UpdateMaxAdventureLevelStat(stage); },
            [battles](cloud::PlayFabEvents& events) { return events.UpdateGameCountStat(battles); },
        });
    } else {
        eng::Log::Error("The victory page found no save controller; nothing is granted");
    }
    match_result::GoToScene(core::ESceneName::MenuScene);
}

}  // namespace selvane::keldwyn::ui
