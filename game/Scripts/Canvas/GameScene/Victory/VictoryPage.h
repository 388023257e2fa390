#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryStarManager.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace selvane::keldwyn::ui {

// The page of a won battle: the stars, the stage's gold with the gems and lucky ticket of new
// stars, an ad that doubles them once, and the claim that grants them, records the stage, saves,
// reports to the backend and returns to the menu. Rewards are granted once, whatever is tapped.
class VictoryPage : public Page {
public:
    // Set in the template.
    eng::Ref<VictoryStarManager> starManager;
    eng::Ref<eng::Object> rewardParent;
    eng::Ref<eng::ui::Button> adClaimBtn;
    eng::Event<> OnRewardDoubleEvent;

    // Bound to the claim button.
    void OnClaim();
    // Bound to the ad button's reward event: doubles every reward, once.
    void OnAdClaim();

    // The battle's rewards: the set-up record's list once the page is shown, with the star rewards
    // added to it.
    std::vector<core::RewardData>& Rewards();
    int Stars() const { return stars; }
    const std::vector<eng::Ref<RewardSlot>>& RewardsSlot() const { return rewardsSlot; }
    bool HasClaimed() const { return hasClaimed; }

    void Start() override;

protected:
    void OnSaveTriggered() override {}

private:
    std::vector<core::RewardData> ownRewards;
    eng::Ref<core::GameData> setUp;
    int stageIndex = 0;
    int stars = 0;
    std::vector<eng::Ref<RewardSlot>> rewardsSlot;
    bool hasDoubled = false;
    bool hasClaimed = false;
};

}  // namespace selvane::keldwyn::ui
