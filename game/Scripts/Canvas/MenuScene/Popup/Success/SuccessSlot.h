#pragma once

#include "game/Scripts/Canvas/MenuScene/Popup/Success/QuestSlot.h"

namespace selvane::keldwyn::ui {

// A lifetime success: its progress is the save's success record of its id.
class SuccessSlot : public QuestSlot {
public:
    // Set in the template: the claimed count, "(2/5)".
    eng::Ref<eng::ui::Text> countTxt;

    // The save's record; without one a fresh record (level 1) that is not stored.
    core::PlayerData::HomeFeatures::Quest GetData() override;

protected:
    int CounterValue() const override;
    void UpdateUI() override;
    void RewardClaimed() override;
};

}  // namespace selvane::keldwyn::ui
