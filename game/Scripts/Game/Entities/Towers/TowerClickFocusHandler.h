#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// Turns a tap on an own tower or construction point into its focus: one focused element for the
// whole battle. Sits beside the object's ClickHandler, entity and IFocus.
class TowerClickFocusHandler : public eng::Component {
public:
    // Raised after each successful focus; bound in the template to the brain's OnEntityClicked.
    eng::Event<> OnFocusEvent;

    // Unfocuses the focused element when it still exists, then forgets it.
    static void ResetFocus();
    static eng::Object* CurrentFocusElement() { return currentFocusElement.Get(); }

    // Listens to the ClickHandler on the same object while active.
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();

    inline static eng::Ref<eng::Object> currentFocusElement;
    eng::ScopedConnections clickConnection;
};

}  // namespace selvane::keldwyn::core
