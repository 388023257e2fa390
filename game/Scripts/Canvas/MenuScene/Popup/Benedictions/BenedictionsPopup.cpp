/*
 * Counts the benedictions that could be started now and passes the popup's refresh on to its
 * slots.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionsPopup.h"

#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionSlot.h"

namespace selvane::keldwyn::ui {

int BenedictionsPopup::GetNotificationCount() {
    // IsActive reads the save and not the slot's timer, so the count also works on a template
    // whose countdowns were not set up.
    return CountSlots<BenedictionSlot>(slotParent.Get(),
                                       [](const BenedictionSlot& s) { return !s.IsActive(); });
}

void BenedictionsPopup::OnSaveTriggered() {
    if (eng::Object* parent = slotParent.Get())
        for (BenedictionSlot* slot : parent->GetAllInChildren<BenedictionSlot>(true))
            slot->OnSaveTriggered();
}

}  // namespace selvane::keldwyn::ui
