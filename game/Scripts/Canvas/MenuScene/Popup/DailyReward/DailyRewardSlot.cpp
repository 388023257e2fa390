/*
 * Shows one calendar day and pays its reward on a claim. Its state comes from two things in the
 * save, the day counter and the record of claimed ids, so the slot keeps no state of its own.
 * OnSaveUpdate turns them into button, groups and badge, and OnClaimBtnClicked checks them again
 * before it pays.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/DailyReward/DailyRewardSlot.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"
#include "game/Scripts/Canvas/Utils/RectSpace.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

void DailyRewardSlot::Awake() {
    // Off until OnSaveUpdate finds the day claimable.
    if (eng::ui::Button* button = btn.Get()) button->interactable = false;
    if (eng::ui::Text* text = amountTxt.Get()) text->text = std::to_string(GetAmount());
    if (eng::loc::LocalizedText* day = dayLSE.Get()) day->SetArgument("0", std::int64_t{id});
}

int DailyRewardSlot::GetAmount() const {
    if (baseReward.type != RewardType::Gold) return baseReward.amount;
    // For gold the base amount is a factor: 3 with a stage reward of 200 gives 600.
    return GameData::GetGoldRewardFromCurrentStage() * baseReward.amount;
}

bool DailyRewardSlot::IsUnlocked() const {
    const SaveController* save = SaveController::Instance();
    // Without a save the day counts as locked. A counter of 5 leaves days 1 to 5 all reached, so a
    // missed claim can be made up later.
    return save && save->DailyRewardDayCount() >= id;
}

bool DailyRewardSlot::IsClaimed() const {
    const SaveController* save = SaveController::Instance();
    return save && save->IsDailyRewardClaimed(id);
}

bool DailyRewardSlot::IsActif() const {
    return IsUnlocked() && !IsClaimed();
}

void DailyRewardSlot::OnSaveUpdate(const SaveController& save) {
    const bool claimable = IsActif();
    const bool claimed = save.IsDailyRewardClaimed(id);
    if (eng::ui::Button* button = btn.Get()) button->interactable = claimable;
    if (eng::Object* group = validGroup.Get()) group->SetActive(claimable);
    // A day neither reached nor claimed turns both groups off.
    if (eng::Object* group = clearGroup.Get()) group->SetActive(claimed);
    if (ui::NotificationWidget* badge = notification.Get()) badge->SetCount(claimable ? 1 : 0);
}

void DailyRewardSlot::OnClaimBtnClicked() {
    SaveController* save = SaveController::Instance();
    if (!save || !IsActif()) return;
    // The amount is worked out once, so the sum paid and the sum given to the flying icons are the
    // same.
    const RewardData reward{baseReward.type, GetAmount()};
    Utils::AddRewardToSave(reward);
    // Marked before SaveAndInvoke, so the mark is part of what is saved and a second tap stops at
    // IsActif.
    save->AddClaimedDailyReward(id);
    save->SaveAndInvoke(false);
    if (TweenRewardManager* flights = TweenRewardManager::Instance()) {
        const auto* rect = Owner().Get<eng::ui::RectTransform>();
        flights->CreateAnimation(reward, rect ? ui::PivotInCanvas(*rect) : glm::vec2(Owner().Position()));
    }
    OnClaimedEvent.Invoke();
}

}  // namespace selvane::keldwyn::core
