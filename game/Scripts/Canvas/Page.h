#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/BaseGUI.h"
#include "game/Scripts/Canvas/Popup.h"

namespace selvane::keldwyn::ui {

namespace detail {
// Creates a screen from its template under the parent; null (logged, nothing left behind) when
// the template's root does not carry the screen's type.
template <class T>
T* CreateScreen(eng::World& world, const eng::TemplateRef& screenTemplate, eng::Object* parent) {
    if (!screenTemplate) {
        eng::Log::Error("Screen template missing");
        return nullptr;
    }
    eng::Object& created = world.Instantiate(*screenTemplate, parent);
    T* screen = created.Get<T>();
    if (!screen) {
        eng::Log::Error("Screen template " + screenTemplate->name + " has no screen of the asked type");
        world.Destroy(created);
    }
    return screen;
}
}  // namespace detail

// A full-screen screen with its own popup chain: only the top popup is shown.
class Page : public BaseGUI {
public:
    template <class T>
    T* CreateNewPopup(const eng::TemplateRef& to);
    // Closes every popup under the popup parent, hidden ones included.
    void ClearPopups();

    Popup* CurrentPopup() const { return currentPopup.Get(); }
    void SetCurrentPopup(Popup* popup) { currentPopup = popup; }

    // Parent of the popups; the page itself when missing.
    eng::Ref<eng::Object> popupParent;

private:
    void Chain(Popup& created);
    eng::Ref<Popup> currentPopup;
};

template <class T>
T* Page::CreateNewPopup(const eng::TemplateRef& to) {
    eng::Object* parent = popupParent ? popupParent.Get() : &Owner();
    T* popup = detail::CreateScreen<T>(GetWorld(), to, parent);
    if (popup) Chain(*popup);
    return popup;
}

}  // namespace selvane::keldwyn::ui
