/*
 * Ties a quest slot to the save: its progress is the stored record of its id, its counter comes
 * from the popup's lifetime lookup, and a claim raises the stored level by one.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/Success/SuccessSlot.h"

#include <string>

#include "game/Scripts/Canvas/MenuScene/Popup/Success/SuccessPopup.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

core::PlayerData::HomeFeatures::Quest SuccessSlot::GetData() {
    auto* save = core::SaveController::Instance();
    if (const auto* stored = save ? save->GetGlobalQuest(id) : nullptr) return *stored;
    return {};
}

int SuccessSlot::CounterValue() const {
    return SuccessPopup::GetGlobalQuestAmountById(id);
}

void SuccessSlot::UpdateUI() {
    // Levels start at 1, so the claimed count is one less: level 3 of 5 shows "(2/5)".
    if (eng::ui::Text* text = countTxt.Get())
        text->text = "(" + std::to_string(GetData().level - 1) + "/" + std::to_string(maxLevel) + ")";
}

void SuccessSlot::RewardClaimed() {
    auto* save = core::SaveController::Instance();
    if (!save) return;
    save->UpgradeGlobalQuestLevel(id, 1);
    save->SaveAndInvoke(false);
}

}  // namespace selvane::keldwyn::ui
