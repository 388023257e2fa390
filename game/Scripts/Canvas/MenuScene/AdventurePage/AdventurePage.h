#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/CampaignDifficultyBtn.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/StageSlot.h"
#include "game/Scripts/Canvas/MenuScene/Features/HomeFeatures.h"
#include "game/Scripts/Canvas/Page.h"

namespace selvane::keldwyn::ui {

// The adventure tab, where every battle starts: the selected difficulty's 25 stage slots over the
// map world, the difficulty button and the home-feature buttons.
class AdventurePage : public Page {
public:
    static constexpr int TotalStageAmount = 25;
    static constexpr int MaxDifficultyId = 4;
    // How far beyond the last stage won the camera looks, along the map.
    static constexpr float FocusAhead = 15.0f;

    // Set in the scene.
    eng::Ref<eng::Object> stageParent;
    eng::Ref<CampaignDifficultyBtn> difficultyBtn;
    // Shown only while this page is active.
    eng::Ref<eng::Object> world;
    eng::Ref<core::HomeFeatures> homeFeatures;

    const std::vector<eng::Ref<StageSlot>>& StageSlots() const { return stageSlotLits; }

    // The active slots under the stage parent, in stage order.
    void Awake() override;
    // The base step, then the camera looks at the last stage won when this difficulty holds it.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Numbers the slots for the selected difficulty and redraws them, then the home features and
    // the difficulty button.
    void OnSaveTriggered() override;

private:
    void FocusCamera();

    std::vector<eng::Ref<StageSlot>> stageSlotLits;
};

}  // namespace selvane::keldwyn::ui
