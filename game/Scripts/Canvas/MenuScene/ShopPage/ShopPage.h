#pragma once

#include "game/Scripts/Canvas/Page.h"

namespace selvane::keldwyn::ui {

// The shop tab's page. Its gold packs and free gems are not on the home page yet, so its badge has
// nothing to count.
class ShopPage : public Page {
public:
    // The group the shop opens on: 0 none, 2 gems, 3 gold. Set by the top bar's counters.
    inline static int RedirectionId = 0;

    int GetNotification() const { return 0; }

protected:
    void OnSaveTriggered() override {}
};

}  // namespace selvane::keldwyn::ui
