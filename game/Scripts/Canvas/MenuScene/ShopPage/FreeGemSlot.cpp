/*
 * Hands out the gem gifts in order using one number in the save, the id of the last gift claimed.
 * Each slot derives its state from that number: ids up to it are claimed, the next is open and
 * later ones wait. A claim pays, moves the number on and saves before the listeners and the icon
 * flight follow.
 */
#include "game/Scripts/Canvas/MenuScene/ShopPage/FreeGemSlot.h"

#include <string>

#include "game/Scripts/Canvas/MenuScene/RewardFlight.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

namespace {

int LastClaimed() {
    const core::SaveController* save = core::SaveController::Instance();
    // Without a save this reads 0, so slot 1 looks open, but OnClicked still pays nothing.
    return save ? save->LastFreeGemClaimed() : 0;
}

}  // namespace

void FreeGemSlot::Start() {
    if (eng::ui::Text* text = amountText.Get()) text->text = "+" + std::to_string(gemReward);
}

bool FreeGemSlot::IsValid() const {
    // After gift 2, slot 3 is open and slot 4 still waits.
    return id == LastClaimed() + 1;
}

bool FreeGemSlot::IsClaimed() const {
    return LastClaimed() >= id;
}

void FreeGemSlot::OnSaveUpdated() {
    const bool valid = IsValid();
    if (eng::Object* claimed = claimGroup.Get()) claimed->SetActive(IsClaimed());
    if (eng::Object* open = validGroup.Get()) open->SetActive(valid);
    if (NotificationWidget* badge = notificationWidget.Get()) badge->SetCount(valid ? 1 : 0);
    if (eng::ui::Button* button = btn.Get()) button->interactable = valid;
}

void FreeGemSlot::OnClicked() {
    core::SaveController* save = core::SaveController::Instance();
    if (!save || !IsValid()) return;
    save->AddGem(gemReward);
    save->SetLastFreeGemClaimed(id);
    save->SaveAndInvoke(false);
    OnRewardClaimed.Invoke();
    core::FlyRewardFrom({core::RewardType::Gem, gemReward}, Owner());
}

}  // namespace selvane::keldwyn::ui
