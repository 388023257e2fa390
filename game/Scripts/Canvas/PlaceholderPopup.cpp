/*
 * Looks up the popup's localized texts again at each save event, so no list needs upkeep.
 */
#include "game/Scripts/Canvas/PlaceholderPopup.h"

#include "engine/loc/Localization.h"

namespace selvane::keldwyn::ui {

void PlaceholderPopup::OnSaveTriggered() {
    for (auto* binder : Owner().GetAllInChildren<eng::loc::LocalizedText>())
        binder->RefreshString();
}

}  // namespace selvane::keldwyn::ui
