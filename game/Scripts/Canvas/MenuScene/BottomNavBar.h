#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/MenuScene/BottomNavBtn.h"

namespace selvane::keldwyn::ui {

// The home page's tab bar: one page child shown at a time, by activation alone.
class BottomNavBar : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::Object> pageParent;
    eng::Ref<eng::Object> navBtnParent;
    eng::Ref<BottomNavBtn> defaultSelectedNavBtn;

    const std::vector<eng::Ref<BottomNavBtn>>& NavBtnList() const { return navBtnList; }

    // Takes the buttons under the button parent, in hierarchy order, and listens to each.
    void Awake() override;
    // Selects the default tab and refreshes once. The home page refreshes the bar after its own
    // refresh on every save event, so the lock icons follow the unlocks of the same save.
    void Start() override;

    // Shows the page of the selected tab, hides the others and unselects the other tabs.
    void HandleTabSelect(BottomNavBtn& navBtn);
    void OnSaveTriggered();

private:
    std::vector<eng::Ref<BottomNavBtn>> navBtnList;
};

}  // namespace selvane::keldwyn::ui
