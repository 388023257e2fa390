#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/MenuScene/Popup/CampaignDifficulty/CampaignDifficultySlotWidget.h"
#include "game/Scripts/Canvas/Popup.h"

namespace selvane::keldwyn::ui {

// The difficulty chooser: every difficulty with its lock and star share; a tap on an open one
// selects it in the save and closes the chooser (action id 1).
class CampaignDifficultyPopup : public Popup {
public:
    // Set in the scene.
    eng::Ref<eng::Object> slotParent;

    // The entries under the slot parent in hierarchy order, hidden ones included (the difficulty
    // button reads them from the template).
    std::vector<CampaignDifficultySlotWidget*> GetSlots() const;
    CampaignDifficultySlotWidget* GetSlotById(int id) const;

    // The base step, then a listener on every entry.
    void Start() override;

protected:
    void OnSaveTriggered() override;

private:
    void Choose(int difficultyId);
};

}  // namespace selvane::keldwyn::ui
