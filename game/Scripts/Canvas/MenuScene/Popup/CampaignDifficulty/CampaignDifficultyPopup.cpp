/*
 * Connects the difficulty entries to the save. Start hooks each entry's click to Choose, which
 * stores the picked id, saves and closes the chooser, while OnSaveTriggered hands the save on to
 * the entries. The entries are looked up under the slot parent at each use, so no list is kept
 * that could go stale.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/CampaignDifficulty/CampaignDifficultyPopup.h"

#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

std::vector<CampaignDifficultySlotWidget*> CampaignDifficultyPopup::GetSlots() const {
    const eng::Object* parent = slotParent.Get();
    return parent ? parent->GetAllInChildren<CampaignDifficultySlotWidget>(true)
                  : std::vector<CampaignDifficultySlotWidget*>{};
}

CampaignDifficultySlotWidget* CampaignDifficultyPopup::GetSlotById(int id) const {
    for (CampaignDifficultySlotWidget* slot : GetSlots())
        if (slot->Id() == id) return slot;
    return nullptr;
}

void CampaignDifficultyPopup::Start() {
    Popup::Start();
    for (CampaignDifficultySlotWidget* slot : GetSlots()) {
        const int id = slot->Id();
        // The id is captured by value, so the listener does not depend on the loop variable after
        // Start returns.
        slot->OnClickedEvent.Add(this, [this, id] { Choose(id); });
    }
}

void CampaignDifficultyPopup::OnSaveTriggered() {
    core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    for (CampaignDifficultySlotWidget* slot : GetSlots())
        slot->OnSaveUpdate(*save);
}

void CampaignDifficultyPopup::Choose(int difficultyId) {
    core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    save->SetAdventureSelectedDifficulty(difficultyId);
    // Comes after the setter, since saving first would store the previous choice.
    save->SaveAndInvoke(false);
    CloseByActionId(1);
}

}  // namespace selvane::keldwyn::ui
