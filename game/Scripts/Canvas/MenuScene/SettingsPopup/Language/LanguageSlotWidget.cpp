/*
 * Draws one language entry: the flag and name are set when the data arrives, while the selected
 * look is worked out again on each update.
 */
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageSlotWidget.h"

#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageFlags.h"

namespace selvane::keldwyn::ui {

void LanguageSlotWidget::InitFromData(WidgetData data) {
    // Stored first, because UpdateGUI compares this locale with the selected one.
    widgetData = std::move(data);
    if (eng::Object* parent = flagParent.Get()) ShowFlag(*parent, widgetData.Locale.code);
    if (eng::ui::Text* text = languageTxt.Get()) text->text = widgetData.Locale.DisplayName();
    UpdateGUI();
}

void LanguageSlotWidget::UpdateGUI() {
    const eng::loc::Locale* selected = eng::loc::Localization::Of(GetWorld()).SelectedLocale();
    // With no selected locale the entry counts as unselected.
    const bool isSelected = selected && *selected == widgetData.Locale;
    if (eng::ui::Image* frame = frameImg.Get()) frame->color = isSelected ? selectedColor : defaultColor;
    if (eng::Object* mark = selectIcon.Get()) mark->SetActive(isSelected);
}

}  // namespace selvane::keldwyn::ui
