/*
 * Builds one entry per available locale and applies the player's choice. Start fills the parent
 * and binds each entry's button to SelectLocale. SelectLocale changes the localization first, then
 * stores the code, and only then notifies, so listeners that read the selected locale find the new
 * one. The popup keeps no selection of its own; UpdateGUI makes each entry compare itself with the
 * current locale.
 */
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguagePopup.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Preferences.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

std::string LanguagePopup::StoredCode(std::string_view code) {
    std::string upper(code);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

void LanguagePopup::Start() {
    Popup::Start();
    eng::Object* parent = languageSlotWidgetParent.Get();
    if (!parent) {
        eng::Log::Error("LanguagePopup: no parent for the language entries");
        return;
    }
    core::Utils::ClearChildrenOfParent<LanguageSlotWidget>(*parent);
    std::vector<eng::loc::Locale> locales = eng::loc::Localization::Of(GetWorld()).AvailableLocales();
    std::stable_sort(locales.begin(), locales.end(),
                     [](const eng::loc::Locale& a, const eng::loc::Locale& b) { return a.code < b.code; });
    for (const eng::loc::Locale& locale : locales) {
        if (!pfLanguageSlotWidget) break;
        eng::Object& created = GetWorld().Instantiate(*pfLanguageSlotWidget, parent);
        auto* entry = created.Get<LanguageSlotWidget>();
        if (!entry) {
            eng::Log::Error("LanguagePopup: the entry template has no LanguageSlotWidget");
            // The instance already sits under the parent, so it is removed; the loop ends because
            // further copies of the same template would lack the widget too.
            GetWorld().Destroy(created);
            break;
        }
        entry->InitFromData({locale});
        // The lambda copies the locale, since the local vector is gone by the time of a tap.
        if (eng::ui::Button* button = entry->Button())
            button->onClick.Add(this, [this, locale] { SelectLocale(locale); });
    }
    UpdateGUI();
}

void LanguagePopup::SelectLocale(const eng::loc::Locale& locale) {
    eng::loc::Localization::Of(GetWorld()).SetSelectedLocale(locale.code);
    if (eng::Preferences* preferences = GetWorld().Find<eng::Preferences>()) {
        preferences->SetString(eng::loc::Localization::kPreferenceKey, StoredCode(locale.code));
        preferences->Flush();
    }
    // Texts that screens write themselves (numbers, counts) follow the language too.
    if (auto* save = core::SaveController::Instance()) save->Invoke();
    onNewLanguageSelected.Invoke();
    UpdateGUI();
}

std::vector<LanguageSlotWidget*> LanguagePopup::Entries() const {
    eng::Object* parent = languageSlotWidgetParent.Get();
    return parent ? parent->GetAllInChildren<LanguageSlotWidget>() : std::vector<LanguageSlotWidget*>{};
}

void LanguagePopup::UpdateGUI() {
    for (LanguageSlotWidget* entry : Entries())
        entry->UpdateGUI();
}

}  // namespace selvane::keldwyn::ui
