/*
 * Switches one tab between selected and unselected, ignores repeated calls and sends the matching
 * animator trigger; a selection then raises the event.
 */
#include "game/Scripts/Canvas/MenuScene/BottomNavBtn.h"

namespace selvane::keldwyn::ui {

void BottomNavBtn::Select() {
    if (!isUnlocked || isSelected) return;
    // Set before the event, so a listener already sees this tab selected.
    isSelected = true;
    if (eng::Animator* a = animator.Get()) a->SetTrigger("OnSelected");
    OnSelectEvent.Invoke(*this);
}

void BottomNavBtn::DeSelect() {
    if (!isSelected) return;
    isSelected = false;
    if (eng::Animator* a = animator.Get()) a->SetTrigger("OnUnselected");
}

void BottomNavBtn::OnSaveUpdated() {
    if (eng::Object* icon = lockIcon.Get()) icon->SetActive(!isUnlocked);
}

}  // namespace selvane::keldwyn::ui
