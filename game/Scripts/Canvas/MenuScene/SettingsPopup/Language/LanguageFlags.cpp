/*
 * Swaps the flag under a parent for the one the catalogue holds for a language code.
 */
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageFlags.h"

#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/FlagWidget.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

void ShowFlag(eng::Object& parent, std::string_view languageCode) {
    // Clearing comes before the lookup, so a missing catalogue or flag leaves no stale picture.
    core::Utils::ClearChildrenOfParent<FlagWidget>(parent);
    const GUIAssets* assets = GUIAssets::Instance();
    if (eng::TemplateRef flag = assets ? assets->GetFlagFromLanguageCode(languageCode) : nullptr)
        parent.GetWorld().Instantiate(*flag, &parent);
}

}  // namespace selvane::keldwyn::ui
