/*
 * Links popups into a chain: opening one disables the current one, and closing it enables that one
 * again and makes it current.
 */
#include "game/Scripts/Canvas/Page.h"

namespace selvane::keldwyn::ui {

void Page::Chain(Popup& created) {
    // Each listener keeps its own predecessor: with A, B and C open, closing C brings back B, and
    // closing B brings back A.
    const eng::Ref<Popup> lastPopup = currentPopup;
    if (Popup* last = lastPopup.Get()) last->SetDisable(true);
    created.OnClose().Add(this, [this, lastPopup](int) {
        if (Popup* last = lastPopup.Get()) last->SetDisable(false);
        currentPopup = lastPopup;
    });
    currentPopup = &created;
}

void Page::ClearPopups() {
    eng::Object* parent = popupParent ? popupParent.Get() : &Owner();
    // References are collected first because closing can change the children; one that has become
    // empty is skipped.
    std::vector<eng::Ref<Popup>> popups;
    for (Popup* p : parent->GetAllInChildren<Popup>(true))
        popups.emplace_back(p);
    for (auto& p : popups)
        if (Popup* popup = p.Get()) popup->Close();
}

}  // namespace selvane::keldwyn::ui
