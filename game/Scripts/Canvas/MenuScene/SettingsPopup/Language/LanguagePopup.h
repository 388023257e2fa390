#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageSlotWidget.h"
#include "game/Scripts/Canvas/Popup.h"

namespace selvane::keldwyn::ui {

// Every language the game has strings for, by culture code, each with its flag and name; a tap
// selects one, and the whole interface follows at once. The popup stays open.
class LanguagePopup : public Popup {
public:
    eng::Event<>& OnNewLanguageSelected() { return onNewLanguageSelected; }

    // Set in the template.
    eng::Ref<eng::Object> languageSlotWidgetParent;
    eng::TemplateRef pfLanguageSlotWidget;

    // The base step, then one entry per language in the order of their codes.
    void Start() override;

    // What a tap on an entry does: the locale becomes the selected one, its code is stored
    // upper-cased under "selected-locale", every shown screen refreshes and the listeners hear it.
    void SelectLocale(const eng::loc::Locale& locale);

    // The entries under the parent that are shown.
    std::vector<LanguageSlotWidget*> Entries() const;

    // The key's value for a culture code: "fr-CA" is stored as "FR-CA".
    static std::string StoredCode(std::string_view code);

protected:
    void OnSaveTriggered() override {}

private:
    void UpdateGUI();

    eng::Event<> onNewLanguageSelected;
};

}  // namespace selvane::keldwyn::ui
