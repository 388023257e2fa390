/*
 * Sells gold for gems, with the amount worked out from the current stage reward each time it is
 * needed. A save update shows that amount and colours it by whether the gems suffice; a click
 * repeats the gem test, changes both balances and saves before the icons fly.
 */
#include "game/Scripts/Canvas/MenuScene/ShopPage/GoldSlot.h"

#include <string>

#include "game/Scripts/Canvas/GlobalCanvas/GlobalMessageManager.h"
#include "game/Scripts/Canvas/MenuScene/RewardFlight.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

void GoldSlot::Start() {
    if (eng::ui::Text* text = priceText.Get()) text->text = std::to_string(gemCost);
}

int GoldSlot::GetGoldReward() const {
    // The cast drops the fraction: a multiplier of 1.5 on a stage reward of 25 gives 37, not 37.5.
    return static_cast<int>(goldMultiplicator *
                            static_cast<float>(core::GameData::GetGoldRewardFromCurrentStage()));
}

void GoldSlot::OnSaveUpdated(const core::SaveController& saveController) {
    if (eng::ui::Text* text = rewardAmountText.Get()) {
        text->text = std::to_string(GetGoldReward());
        text->color = saveController.Gem() >= gemCost ? AffordableColour : TooDearColour;
    }
}

void GoldSlot::Clicked() {
    core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    if (save->Gem() < gemCost) {
        if (auto* messages = core::GlobalMessageManager::Instance()) messages->CreateGemRequiredMessage();
        return;
    }
    // Kept in a local so that the gold added and the gold flown are the same number.
    const int amount = GetGoldReward();
    save->AddGem(-gemCost);
    save->AddGold(amount);
    save->SaveAndInvoke(false);
    core::FlyRewardFrom({core::RewardType::Gold, amount}, Owner());
}

}  // namespace selvane::keldwyn::ui
