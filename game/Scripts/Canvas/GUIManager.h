#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::ui {

// The scene's page chain and its global input switch (the input group on the manager's object).
class GUIManager : public core::SceneSingleton<GUIManager> {
public:
    // Registers, then takes the page placed under the page parent as the current page.
    void Awake() override;
    // Opens the default page, when the scene sets one.
    void Start() override;

    template <class T>
    T* CreateNewPage(const eng::TemplateRef& pfPage, bool disableLastPage);
    void DestroyLastPage();

    Page* CurrentPage() const { return currentPage.Get(); }
    void SetCurrentPage(Page* page) { currentPage = page; }

    bool Interactable() const { return isInteractable; }
    void SetInteractable(bool on);

    // Set in the scene.
    eng::Ref<eng::Object> pageParent;
    eng::TemplateRef defaultPage;

private:
    void Chain(Page& created, bool disableLastPage);
    eng::Ref<Page> currentPage;
    bool isInteractable = false;
};

template <class T>
T* GUIManager::CreateNewPage(const eng::TemplateRef& pfPage, bool disableLastPage) {
    eng::Object* parent = pageParent ? pageParent.Get() : &Owner();
    T* page = detail::CreateScreen<T>(GetWorld(), pfPage, parent);
    if (page) Chain(*page, disableLastPage);
    return page;
}

}  // namespace selvane::keldwyn::ui
