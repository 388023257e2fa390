/*
 * Looks up the page's localized texts again at each save event, so later additions are included.
 */
#include "game/Scripts/Canvas/PlaceholderPage.h"

#include "engine/loc/Localization.h"

namespace selvane::keldwyn::ui {

void PlaceholderPage::OnSaveTriggered() {
    for (auto* binder : Owner().GetAllInChildren<eng::loc::LocalizedText>())
        binder->RefreshString();
}

}  // namespace selvane::keldwyn::ui
