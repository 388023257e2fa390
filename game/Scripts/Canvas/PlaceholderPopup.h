#pragma once

#include "game/Scripts/Canvas/Popup.h"

namespace selvane::keldwyn::ui {

// Stands in for a feature's own popup until that popup exists: its texts follow each save event.
class PlaceholderPopup : public Popup {
protected:
    void OnSaveTriggered() override;
};

}  // namespace selvane::keldwyn::ui
