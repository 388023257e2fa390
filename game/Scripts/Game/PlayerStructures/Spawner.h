#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"
#include "game/Scripts/Game/PlayerStructures/PlayerStructure.h"

namespace selvane::keldwyn::core {

// Where a side's soldiers appear; its starting node opens the side's lane graph.
class Spawner : public PlayerStructure {
public:
    eng::Ref<eng::Object> spawnPoint;  // the spawner's own object when unset
    std::uint32_t groundLayer = 0;
    eng::Ref<AutoPathNode> startingPathNode;

    // A new soldier near the spawn point, on this spawner's lane, with its side's level and boosts.
    // The caller registers it with the side.
    SoldierController* SpawnEntity(const eng::Template& pfSoldier);
    // Soldiers this spawner has placed so far.
    int SpawnCount() const { return spawnCount; }

    void Awake() override;
    void Start() override { PlayerStructure::Start(); }

private:
    eng::Object& SpawnPoint() const;

    int spawnCount = 0;
};

}  // namespace selvane::keldwyn::core
