/*
 * Works out a quest's level from a counter and pays its levels one at a time. Progress is the
 * counter less the start amount stored with the quest. UpdateUI compares the level this progress
 * reaches with the stored level to set frame, badge and button, and OnClaimBtnClicked repeats the
 * comparison on a fresh counter before it pays.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/Success/QuestSlot.h"

#include <algorithm>
#include <string>

#include "game/Scripts/Canvas/MenuScene/RewardFlight.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

int QuestSlot::GetTargetValue(int level) const {
    // A finished quest is stored at maxLevel + 1, and the cap keeps it on the last target.
    const int a = std::min(level, maxLevel);
    const int b = baseTargetValue, u = upgradeTargetValue;
    if (upgradeTargetValueType == UpgradeValueType::Sequence) {
        // The sum of the first a terms of b, b + u, b + 2u...
        const float sum = (static_cast<float>(a) / 2.0f) * static_cast<float>(2 * b + u * (a - 1));
        // For a base of 10, a growth of 5 and level 3 this is 1.5 * 30 = 45. Halving a as an
        // integer would lose the .5 and give 30.
        return static_cast<int>(sum);
    }
    return b + u * (a - 1);
}

int QuestSlot::GetCurrentLevel(int currentValue) const {
    int level = 1;
    // The maxLevel test is what ends the loop, since GetTargetValue repeats the last target for
    // higher levels. With targets 10, 15 and 20, a value of 17 passes two and gives level 3.
    while (level <= maxLevel && currentValue >= GetTargetValue(level))
        ++level;
    return level;
}

int QuestSlot::GetRewardValue(int level) const {
    return baseReward + upgradeReward * (std::min(level, maxLevel) - 1);
}

int QuestSlot::GetNotificationCount(int totalAmount) {
    const core::PlayerData::HomeFeatures::Quest q = GetData();
    // A reached level of 4 against a stored level of 2 leaves 2 claims.
    return std::max(0, GetCurrentLevel(totalAmount - q.startAmount) - q.level);
}

void QuestSlot::UpdateUI(int totalAmount) {
    const core::PlayerData::HomeFeatures::Quest q = GetData();
    const int level = q.level;
    objectiveAmount = totalAmount - q.startAmount;
    const int current = GetCurrentLevel(objectiveAmount);
    const int target = GetTargetValue(level);
    const int reward = GetRewardValue(level);
    // A finished quest returns to the default frame, though its capped target is still met; the
    // check icon marks it instead.
    if (eng::ui::Image* image = frame.Get())
        image->sprite =
            level <= maxLevel && objectiveAmount >= target ? finishedFrameSprite : defaultFrameSprite;
    if (eng::Object* check = validIcon.Get()) check->SetActive(level > maxLevel);
    if (eng::ui::Slider* slider = progressSlider.Get()) {
        slider->minValue = 0;
        slider->maxValue = static_cast<float>(target);
        slider->SetValueWithoutNotify(static_cast<float>(objectiveAmount));
    }
    if (eng::ui::Text* text = progressText.Get())
        text->text = std::to_string(objectiveAmount) + "/" + std::to_string(target);
    if (eng::loc::LocalizedText* description = descriptionLSE.Get()) {
        description->SetArgument("0", static_cast<std::int64_t>(target));
        description->RefreshString();
    }
    if (eng::ui::Text* text = rewardAmount1Txt.Get()) text->text = std::to_string(reward);
    const int claimable = std::max(0, current - level);
    if (NotificationWidget* badge = notificationWidget.Get()) badge->SetCount(claimable);
    if (eng::ui::Button* button = btn.Get()) button->interactable = claimable > 0;
    UpdateUI();
}

void QuestSlot::OnClaimBtnClicked() {
    const int level = GetData().level;
    // The counter as it is now, not as it was drawn: a level is paid only once it is reached.
    objectiveAmount = CounterValue() - GetData().startAmount;
    // Also stops a finished quest, whose stored maxLevel + 1 is the highest value GetCurrentLevel
    // returns.
    if (level >= GetCurrentLevel(objectiveAmount)) return;
    // Pays for the stored level only: at level 2 with 4 reached, this claim pays level 2 and level
    // 3 needs another.
    const core::RewardData reward{core::RewardType::Gem, GetRewardValue(level)};
    core::Utils::AddRewardToSave(reward);
    // Called after the gems are added, as it also saves, and before Invoke, so the redraw finds
    // the new level.
    RewardClaimed();
    if (auto* save = core::SaveController::Instance()) save->Invoke();
    const eng::ui::RectTransform* from = rewardGroup.Get();
    core::FlyRewardFrom(reward, from ? from->Owner() : Owner());
    OnRewardClaimedEvent.Invoke();
}

}  // namespace selvane::keldwyn::ui
