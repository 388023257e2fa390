#include "game/Tuto/TutoInfoPopup.h"

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Game/Entities/Towers/TowerClickFocusHandler.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::core {

void TutoInfoPopup::OnEnable() {
    pause.Hold();
    const ::GameManager* match = ::GameManager::Instance();
    canBeClosed = false;
    if (!match || !match->IsRunning()) {
        // The battle ended while the lesson waited: it is spent without being shown. It closes on
        // its first frame, once the page that opened it has chained it.
        dropped = true;
        return;
    }
    shown = true;
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->LessonShown();
    TowerClickFocusHandler::ResetFocus();
    if (ui::GUIManager* gui = ui::GUIManager::Instance()) gui->SetInteractable(false);
    StartRoutine(AllowClose());
}

eng::Routine TutoInfoPopup::AllowClose() {
    co_await eng::RealSeconds(CloseDelay);
    canBeClosed = true;
}

void TutoInfoPopup::Update() {
    if (dropped) CloseByActionId(0);
}

void TutoInfoPopup::Continue() {
    if (!canBeClosed || Owner().IsDestroying()) return;
    CloseByActionId(0);
    const ui::GUIManager* gui = ui::GUIManager::Instance();
    if (ui::Page* page = gui ? gui->CurrentPage() : nullptr; page && pfNextTutoInfoPopup)
        page->CreateNewPopup<TutoInfoPopup>(pfNextTutoInfoPopup);
}

void TutoInfoPopup::OnDisable() {
    pause.Release();
    if (!shown) return;
    shown = false;
    Tutorial* tutorial = Tutorial::Instance();
    if (tutorial) tutorial->LessonHidden();
    // A page in the middle of a chain keeps the input off for the next one; a page only hidden by
    // another lesson keeps it off too, since that lesson is still counted.
    if (!pfNextTutoInfoPopup) Tutorial::ReleaseInput();
}

}  // namespace selvane::keldwyn::core
