#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::ui {

// One stage button of the adventure map. A stage is open once the stage before it is won (stage 1
// always); a tap on an open stage starts its battle.
class StageSlot : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::ui::Text> valueText;
    eng::Ref<eng::ui::Image> frame;
    std::string claimSprite;
    std::string validSprite;
    eng::Ref<eng::Object> validBorder;
    std::string lockedSprite;
    eng::Ref<eng::Object> lockIcon;
    eng::Ref<eng::Object> starGroup;
    eng::Ref<eng::ui::Image> leftStar;
    eng::Ref<eng::ui::Image> centerStar;
    eng::Ref<eng::ui::Image> rightStar;
    // Raised when the slot starts its battle, before the set-up record is filled.
    eng::Event<> OnBattleStartEvent;

    // Written by the adventure page's refresh.
    int StageId() const { return stageId; }
    void SetStageId(int id) { stageId = id; }

    // Read from the save at each call, never kept.
    bool IsValid() const;
    int GetStarAmount() const;
    int GetLevelId() const;

    void UpdateUI();
    // Bound to the slot's button; a locked stage does nothing.
    void Click();
    // Fills the set-up record with the stage, its level and the running benedictions, then changes
    // to the battle scene. A locked stage never starts, whoever asks.
    void StartGame();

private:
    int stageId = 0;
};

}  // namespace selvane::keldwyn::ui
