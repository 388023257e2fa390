/*
 * Finds the lane node under the spawn point on waking, starts the side's path search there, and
 * later hands the same node to the soldiers it places. A soldier is created first, then given its
 * team and lane, then the modifiers for its level and the side's boosts. Awake has to run before
 * the first SpawnEntity, or soldiers start from whatever node was set beforehand.
 */
#include "game/Scripts/Game/PlayerStructures/Spawner.h"

#include <span>

#include "engine/platform/Random.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/Nodes/PathRay.h"

namespace selvane::keldwyn::core {

eng::Object& Spawner::SpawnPoint() const {
    eng::Object* point = spawnPoint.Get();
    return point ? *point : Owner();
}

void Spawner::Awake() {
    PlayerStructure::Awake();
    // Starting 5 units up with a reach of 10, the ray ends 5 units below the spawn point.
    const glm::vec3 origin = SpawnPoint().Position() + glm::vec3(0, 5, 0);
    // The same probe as lane discovery, so both find the same nodes.
    if (eng::Object* hit = CastPathRay(GetWorld(), origin, {0, -1, 0}, 10, groundLayer)) {
        // A miss, or ground without a node, keeps the node already set.
        if (AutoPathNode* node = hit->Get<AutoPathNode>()) startingPathNode = node;
    }
    if (AutoPathNode* node = startingPathNode.Get()) {
        node->StartPathFinding(GetTeam());
    } else {
        eng::Log::Error("No starting node found.");
    }
}

SoldierController* Spawner::SpawnEntity(const eng::Template& pfSoldier) {
    eng::Random& random = eng::Random::Global();
    // Two separate draws spread soldiers over a 2 by 2 square around the point, at its height.
    const float r1 = random.Range(-1.0f, 1.0f);
    const float r2 = random.Range(-1.0f, 1.0f);
    const eng::Object& point = SpawnPoint();
    eng::Object& object =
        GetWorld().Instantiate(pfSoldier, nullptr, point.Position() + glm::vec3(r1, 0, r2), point.Rotation());
    SoldierController* soldier = object.Get<SoldierController>();
    if (!soldier) {
        eng::Log::Error("Soldier template '" + pfSoldier.name + "' carries no SoldierController");
        GetWorld().Destroy(object);
        return nullptr;
    }
    // Counted only once the controller is known to exist, so a bad template leaves the count
    // alone.
    spawnCount += 1;
    soldier->Init(team, startingPathNode.Get(), SoldierController::ESpawnType::Normal);

    // Level stays 0 when the side's data, its unit list or a matching entry is absent; the first
    // match wins.
    int level = 0;
    GameData::TeamData teamData;
    if (const GameData* data = GameData::Instance()) teamData = data->GetTeamData(team);
    const auto unit = soldier->UnitSO();
    if (teamData.units && unit) {
        for (const GameData::UnitData& entry : *teamData.units) {
            if (entry.unitId != unit->id) continue;
            level = entry.level;
            break;
        }
    }
    // A view, not a copy; without a boost list it stays empty and the level alone feeds the
    // modifiers.
    std::span<const std::shared_ptr<const BoostSO>> boosts;
    if (teamData.boostSOList) boosts = *teamData.boostSOList;
    if (StatsManager* stats = soldier->Stats())
        stats->AddModifiers(UnitController::GetModifierList(level, boosts));
    return soldier;
}

}  // namespace selvane::keldwyn::core
