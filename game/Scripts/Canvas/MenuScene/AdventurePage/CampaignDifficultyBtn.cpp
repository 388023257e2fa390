/*
 * Mirrors the selected difficulty on a button by reading the chooser's own template, so icon and
 * name are defined in one place. OnSaveUpdate looks the entry up through the preview without
 * opening the popup; a click opens a real one on the current page and reports a choice through
 * OnUpdate.
 */
#include "game/Scripts/Canvas/MenuScene/AdventurePage/CampaignDifficultyBtn.h"

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/MenuScene/Popup/CampaignDifficulty/CampaignDifficultyPopup.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

void CampaignDifficultyBtn::OnSaveUpdate(core::SaveController& saveController) {
    auto* popup = chooser.Find<CampaignDifficultyPopup>(GetWorld(), pfCampaignDifficultyPopup);
    CampaignDifficultySlotWidget* entry =
        popup ? popup->GetSlotById(saveController.AdventureSelectedDifficulty()) : nullptr;
    if (!entry) return;
    // Icon and text are handled apart, so a missing one does not stop the other.
    if (eng::ui::Image* i = icon.Get(); i && entry->Icon()) i->sprite = entry->Icon()->sprite;
    if (eng::loc::LocalizedText* text = descriptionLSE.Get()) {
        eng::loc::LocalizedString name = entry->DescriptionLS();
        // The name alone, without the star share.
        name.arguments["1"] = std::string();
        text->SetLocalizedString(std::move(name));
    }
}

void CampaignDifficultyBtn::CampaignDifficultyClicked() {
    GUIManager* manager = GUIManager::Instance();
    Page* page = manager ? manager->CurrentPage() : nullptr;
    if (!page) {
        eng::Log::Error("CampaignDifficultyBtn: no current page to open the chooser on");
        return;
    }
    auto* popup = page->CreateNewPopup<CampaignDifficultyPopup>(pfCampaignDifficultyPopup);
    if (!popup) return;
    popup->OnClose().Add(this, [this](int actionId) {
        // Only a positive action id counts as a choice; closing with 0 raises nothing.
        if (actionId > 0) OnUpdate.Invoke();
    });
}

}  // namespace selvane::keldwyn::ui
