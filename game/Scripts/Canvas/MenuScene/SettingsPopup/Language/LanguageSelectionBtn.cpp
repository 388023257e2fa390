/*
 * Shows the selected language on a button and opens the language popup on the current page. Start
 * and each choice in the popup go through UpdateGUI, which reads the selected locale afresh, so
 * the popup's event needs to carry no data.
 */
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageSelectionBtn.h"

#include "engine/loc/Localization.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageFlags.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguagePopup.h"

namespace selvane::keldwyn::core {

void LanguageSelectionBtn::BtnClicked() {
    ui::GUIManager* manager = ui::GUIManager::Instance();
    ui::Page* page = manager ? manager->CurrentPage() : nullptr;
    if (!page) {
        eng::Log::Error("LanguageSelectionBtn: no current page to open the language popup on");
        return;
    }
    // The event belongs to the popup, so each opening binds its own listener; when no popup comes
    // back, nothing is bound.
    if (auto* popup = page->CreateNewPopup<ui::LanguagePopup>(pfLanguagePopup))
        popup->OnNewLanguageSelected().Add(this, [this] { UpdateGUI(); });
}

void LanguageSelectionBtn::UpdateGUI() {
    const eng::loc::Locale* selected = eng::loc::Localization::Of(GetWorld()).SelectedLocale();
    if (!selected) {
        eng::Log::Error("LanguageSelectionBtn: no language is selected");
        return;
    }
    if (eng::Object* parent = flagParent.Get()) ui::ShowFlag(*parent, selected->code);
    if (eng::ui::Text* text = languageTxt.Get()) text->text = selected->DisplayName();
}

}  // namespace selvane::keldwyn::core
