/*
 * Draws one difficulty entry from the save. The highest open difficulty decides the lock and the
 * button, the selected one decides the mark, and the stars won in this entry's stages become the
 * percentage in its text.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/CampaignDifficulty/CampaignDifficultySlotWidget.h"

#include <string>

#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventureStages.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::ui {

eng::loc::LocalizedString CampaignDifficultySlotWidget::DescriptionLS() const {
    const eng::loc::LocalizedText* text = descriptionLSE.Get();
    return text ? text->stringReference : eng::loc::LocalizedString{};
}

int CampaignDifficultySlotWidget::GetMaxDifficulty() {
    const core::SaveController* save = core::SaveController::Instance();
    return AdventureStages::HighestOpenDifficulty(save ? save->GetLastAdventureStageId() : -1);
}

void CampaignDifficultySlotWidget::OnSaveUpdate(core::SaveController& saveController) {
    const int open = GetMaxDifficulty();
    // The lock and the button are exact opposites: with open at 2, ids 1 and 2 can be tapped and
    // id 3 shows its lock.
    if (eng::Object* o = lockIcon.Get()) o->SetActive(open < id);
    if (eng::ui::Button* b = btn.Get()) b->interactable = open >= id;
    if (eng::Object* o = validIcon.Get()) o->SetActive(saveController.AdventureSelectedDifficulty() == id);
    int stars = 0;
    // Asks by this entry's id, not by the difficulty selected in the save, so each entry shows its
    // own share.
    for (const auto& stage : saveController.GetAdventureSlotsFromSelectedDifficulty(id))
        stars = core::SaturatingAdd(stars, stage.starCount);
    if (eng::loc::LocalizedText* text = descriptionLSE.Get())
        text->SetArgument("1", "(" + std::to_string(AdventureStages::StarShare(stars)) + "%)");
}

}  // namespace selvane::keldwyn::ui
