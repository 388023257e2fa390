#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"

namespace selvane::keldwyn::core {

class SoldierController;
class TowerBrain;

// Turns a fighting tower into a barracks: at a fixed period it sends a group of soldiers, at the
// tower's level, onto the lane node next to it, and shows the progress towards the next group.
class BarracksTower : public eng::Component {
public:
    static constexpr float SpawnPointDistance = 10.0f;
    // An Orc barracks takes half as long again.
    static constexpr float OrcSpawnFactor = 1.5f;

    std::uint32_t groundLayer = 0;
    // The group spawned each period, in order.
    std::vector<eng::TemplateRef> pfCharacterList;
    // Seconds of game time between two groups of a human barracks.
    float spawnDuration = 10;
    eng::Ref<AutoPathNode> spawnPoint;

    float SpawnTime() const { return spawnTime; }
    Team GetTeam() const;
    float GetSpawnDuration() const;
    // The first lane node found at +Z, +X, -Z, -X, `distance` away; the previous one when none is.
    void FillSpawnPoint(float distance);
    SoldierController* SpawnEntity(const eng::Template& pfCharacter);

    void Awake() override;
    void Start() override { FillSpawnPoint(SpawnPointDistance); }
    void Update() override;

private:
    float spawnTime = 0;
    eng::Ref<TowerBrain> towerBrain;
};

}  // namespace selvane::keldwyn::core
