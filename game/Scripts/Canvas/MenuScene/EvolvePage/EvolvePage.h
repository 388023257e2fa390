#pragma once

#include "game/Scripts/Canvas/Page.h"

namespace selvane::keldwyn::ui {

// The evolve tab's page. Its track of gem-priced boosts is not on the home page yet, so its badge
// has nothing to count.
class EvolvePage : public Page {
public:
    int GetNotificationCount() const { return 0; }

protected:
    void OnSaveTriggered() override {}
};

}  // namespace selvane::keldwyn::ui
