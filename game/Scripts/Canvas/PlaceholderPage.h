#pragma once

#include "game/Scripts/Canvas/Page.h"

namespace selvane::keldwyn::ui {

// Stands in for a scene's own page until that page exists: its texts follow each save event.
class PlaceholderPage : public Page {
protected:
    void OnSaveTriggered() override;
};

}  // namespace selvane::keldwyn::ui
