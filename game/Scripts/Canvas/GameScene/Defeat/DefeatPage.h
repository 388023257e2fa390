#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace selvane::keldwyn::ui {

// The page of a lost battle: a share of the stage's gold by the Orcs killed, granted on the claim
// with the battle's counters before the return to the menu. A lost tutorial battle grants nothing
// and starts again, unless the player surrendered.
class DefeatPage : public Page {
public:
    // Set in the template.
    eng::Ref<eng::Object> rewardParent;

    // Bound to the claim button; grants once.
    void OnClaim();

    const std::vector<core::RewardData>& Rewards() const { return rewards; }
    bool HasClaimed() const { return hasClaimed; }

    void Start() override;

protected:
    void OnSaveTriggered() override {}

private:
    std::vector<core::RewardData> rewards;
    bool hasClaimed = false;
};

}  // namespace selvane::keldwyn::ui
