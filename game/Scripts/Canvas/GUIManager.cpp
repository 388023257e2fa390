/*
 * Links pages into a chain. Opening a page blocks the input of the current one and hides it if
 * asked; closing the new page undoes both and makes the earlier one current again. No list of
 * pages is kept: each link lives in the listener on the newer page's close event.
 */
#include "game/Scripts/Canvas/GUIManager.h"

#include "engine/ui/InputGroup.h"

namespace selvane::keldwyn::ui {

void GUIManager::Awake() {
    SceneSingleton::Awake();
    // There is no fallback to the manager's own object here, unlike in CreateNewPage: without a
    // page parent no placed page is adopted.
    eng::Object* parent = pageParent ? pageParent.Get() : nullptr;
    currentPage = parent ? parent->GetInChildren<Page>(false) : nullptr;
}

void GUIManager::Start() {
    if (defaultPage) CreateNewPage<Page>(defaultPage, true);
}

void GUIManager::Chain(Page& created, bool disableLastPage) {
    if (Page* last = currentPage.Get()) {
        const eng::Ref<Page> lastPage = last;
        last->SetDisable(disableLastPage);
        last->SetInteractable(false);
        created.OnClose().Add(this, [this, lastPage](int) {
            // The earlier page may have been destroyed in the meantime; then nothing is restored
            // and currentPage ends up empty.
            if (Page* previous = lastPage.Get()) {
                previous->SetDisable(false);
                previous->SetInteractable(true);
            }
            currentPage = lastPage;
        });
    }
    currentPage = &created;
}

void GUIManager::DestroyLastPage() {
    if (Page* page = currentPage.Get()) page->CloseByActionId(0);
}

void GUIManager::SetInteractable(bool on) {
    isInteractable = on;
    if (auto* group = Owner().Get<eng::ui::InputGroup>()) group->interactable = on;
}

}  // namespace selvane::keldwyn::ui
