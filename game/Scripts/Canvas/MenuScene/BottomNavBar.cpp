/*
 * Keeps one tab selected and its page shown. Awake connects the buttons, so the default button's
 * Select in Start already reaches HandleTabSelect, which switches pages and deselects the others.
 */
#include "game/Scripts/Canvas/MenuScene/BottomNavBar.h"

namespace selvane::keldwyn::ui {

void BottomNavBar::Awake() {
    navBtnList.clear();
    eng::Object* parent = navBtnParent.Get();
    if (!parent) return;
    for (BottomNavBtn* button : parent->GetAllInChildren<BottomNavBtn>(true)) {
        navBtnList.emplace_back(button);
        button->OnSelectEvent.Add(this, [this](BottomNavBtn& selected) { HandleTabSelect(selected); });
    }
}

void BottomNavBar::Start() {
    if (BottomNavBtn* button = defaultSelectedNavBtn.Get()) button->Select();
    OnSaveTriggered();
}

void BottomNavBar::HandleTabSelect(BottomNavBtn& navBtn) {
    if (eng::Object* parent = pageParent.Get()) {
        const std::vector<eng::Object*> pages = parent->Children();
        // Page order under the parent must follow the button ids: id 1 shows child 0, id 3 shows
        // child 2. An id with no matching child hides all pages.
        for (std::size_t k = 0; k < pages.size(); ++k)
            pages[k]->SetActive(navBtn.Id() == static_cast<int>(k) + 1);
    }
    for (const eng::Ref<BottomNavBtn>& button : navBtnList)
        if (BottomNavBtn* other = button.Get(); other && other != &navBtn) other->DeSelect();
}

void BottomNavBar::OnSaveTriggered() {
    for (const eng::Ref<BottomNavBtn>& button : navBtnList)
        if (BottomNavBtn* b = button.Get()) b->OnSaveUpdated();
}

}  // namespace selvane::keldwyn::ui
