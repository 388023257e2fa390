/*
 * Opens and closes the loading curtain around cloud work, locking the current page meanwhile. The
 * isOpen flag pairs the calls, so a repeated start or stop does nothing and raises no second
 * event.
 */
#include "game/Scripts/Canvas/GlobalCanvas/GlobalCanvas.h"

#include "game/Scripts/Canvas/GUIManager.h"

namespace selvane::keldwyn::ui {

namespace {
void SetCurrentPageInteractable(bool on) {
    if (GUIManager* manager = GUIManager::Instance())
        if (Page* page = manager->CurrentPage()) page->SetInteractable(on);
}
}  // namespace

void GlobalCanvas::StartCloudLoading() {
    if (!isOpen) return;
    SetCurrentPageInteractable(false);
    if (CurtainAnimator* animator = laodingAnimator.Get()) animator->SetTrigger("OnClose");
    // Changed before the event, so a listener that calls StopCloudLoading is not turned away.
    isOpen = false;
    OnLoadingStartEvent.Invoke();
}

void GlobalCanvas::StopCloudLoading() {
    if (isOpen) return;
    SetCurrentPageInteractable(true);
    if (CurtainAnimator* animator = laodingAnimator.Get()) animator->SetTrigger("OnOpen");
    isOpen = true;
    OnLoadingStopEvent.Invoke();
}

}  // namespace selvane::keldwyn::ui
