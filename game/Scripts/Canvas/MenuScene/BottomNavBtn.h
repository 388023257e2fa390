#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace selvane::keldwyn::ui {

// One tab of the home page's tab bar: it shows the page child at index id - 1 when selected, and
// only while unlocked.
class BottomNavBtn : public eng::Component {
public:
    // Set in the scene.
    int id = 1;
    eng::Ref<eng::Object> lockIcon;
    // Takes the triggers "OnSelected" and "OnUnselected".
    eng::Ref<eng::Animator> animator;
    // Raised by a selection, after the trigger.
    eng::Event<BottomNavBtn&> OnSelectEvent;

    int Id() const { return id; }
    bool IsSelected() const { return isSelected; }
    bool IsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool on) { isUnlocked = on; }

    void Awake() override { DeSelect(); }

    // Bound to the button; acts only on an unlocked tab that is not selected yet.
    void Select();
    void DeSelect();
    // The lock icon shows exactly while the tab is locked.
    void OnSaveUpdated();

private:
    bool isSelected = false;
    bool isUnlocked = true;
};

}  // namespace selvane::keldwyn::ui
