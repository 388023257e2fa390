#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Widgets.h"

namespace selvane::keldwyn::ui {

// Dims a button while it is switched off, so a refused or locked button reads as such: the input
// group on its object fades to `inactiveAlpha`. Input switched off for the whole screen dims nothing.
class InactiveDim : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::ui::Selectable> selectable;
    eng::Ref<eng::ui::InputGroup> group;
    float inactiveAlpha = 0.5f;

    void LateUpdate() override {
        if (selectable && group) group->alpha = selectable->interactable ? 1.0f : inactiveAlpha;
    }
};

}  // namespace selvane::keldwyn::ui
