/*
 * The lesson runs from OnEnable, which drops it or takes the input, to Start, which sends the
 * camera and begins ShowMarker, and then to HandleMarkerClosed once the marker reports that it
 * closed. The shown flag records that OnEnable really began a lesson, and OnDisable undoes only
 * such a lesson.
 */
#include "game/Tuto/TutorialFocusClick.h"

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Towers/TowerClickFocusHandler.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Tuto/TutoClickPopup.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::core {

void TutorialFocusClick::OnEnable() {
    const ::GameManager* match = ::GameManager::Instance();
    if (!match || !match->IsRunning()) {
        // The flag shown is still false here, so OnDisable returns early and reports no hidden
        // lesson for one that was never reported as shown.
        Owner().SetActive(false);
        return;
    }
    shown = true;
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->LessonShown();
    TowerClickFocusHandler::ResetFocus();
    if (ui::GUIManager* gui = ui::GUIManager::Instance()) gui->SetInteractable(false);
}

void TutorialFocusClick::Start() {
    if (!Owner().IsActive()) return;
    const ClickHandler* target = towerClickFocusHandler.Get();
    if (CameraController* camera = CameraController::Instance(); camera && target)
        camera->GoTo(target->Owner().Position(), FocusZoom, FocusDuration, nullptr);
    StartRoutine(ShowMarker());
}

eng::Routine TutorialFocusClick::ShowMarker() {
    co_await eng::Seconds(MarkerDelay);
    const ui::GUIManager* gui = ui::GUIManager::Instance();
    // The page is looked up after the wait, so the marker goes on the page current at that moment;
    // with no page the routine just ends.
    ui::Page* page = gui ? gui->CurrentPage() : nullptr;
    ui::TutoClickPopup* marker = page ? page->CreateNewPopup<ui::TutoClickPopup>(pfTutoClickPopup) : nullptr;
    if (!marker) co_return;
    marker->OnClose().Add(this, [this](int) { HandleMarkerClosed(); });
    if (ClickHandler* target = towerClickFocusHandler.Get()) marker->InitPosition(target->Owner());
}

void TutorialFocusClick::HandleMarkerClosed() {
    // The lesson is switched off before the click is raised, so the target's listeners run after
    // that call.
    Owner().SetActive(false);
    // The performed tap: the object reacts as to a tap of the player's.
    if (ClickHandler* target = towerClickFocusHandler.Get()) target->OnClickAction.Invoke();
}

void TutorialFocusClick::OnDisable() {
    if (!shown) return;
    shown = false;
    Tutorial* tutorial = Tutorial::Instance();
    if (tutorial) tutorial->LessonHidden();
    Tutorial::ReleaseInput();
}

}  // namespace selvane::keldwyn::core
