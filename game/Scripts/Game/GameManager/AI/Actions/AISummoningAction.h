#pragma once

#include <vector>

#include "game/Scripts/Game/GameManager/AI/Actions/AIAction.h"

namespace selvane::keldwyn::core {

// Summons a group of three to five soldiers of the side's units, one every half second it can pay
// for, now and then switching to another unit.
class AISummoningAction : public AIAction {
public:
    static constexpr float NewCharacterChance = 0.8f;

    std::vector<int> characterIdList;
    int unitToSummon = 1;
    int unitSummonCount = 0;
    int selectedCharacterId = 0;
    float spawnDuration = 0.5f;
    float spawnTime = 0;

    // A unit of characterIdList drawn uniformly, or 0 when there is none.
    int SelectCharacterId() const;
    // Lane choices are not the brain's: does nothing.
    void SetRandomDirection(float /*chance*/) {}

    void Init() override;
    void Enter() override;
    void Exit() override {}
    void Tick() override;
    bool IsValid() override { return true; }
};

}  // namespace selvane::keldwyn::core
