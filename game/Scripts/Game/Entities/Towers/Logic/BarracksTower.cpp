/*
 * Spawns groups of soldiers on a timer for the side its TowerState reports. Start probes the
 * ground for a lane node, Update counts game time and passes the progress to the tower brain, and
 * at each full period SpawnEntity puts one soldier per template on that node. A new soldier gets
 * its team and node first, then the level and boost modifiers of its side, and is last registered
 * with that side's player.
 */
#include "game/Scripts/Game/Entities/Towers/Logic/BarracksTower.h"

#include <array>
#include <span>

#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerState.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

namespace {

// Each probe starts this high over its point and looks twice as far down.
constexpr float ProbeHeight = 5.0f;

}  // namespace

void BarracksTower::Awake() {
    towerBrain = Get<TowerBrain>();
}

Team BarracksTower::GetTeam() const {
    const TowerState* state = Get<TowerState>();
    return state ? state->GetTeam() : Team::None;
}

float BarracksTower::GetSpawnDuration() const {
    // With the default 10 s, an Orc group comes every 15 s.
    return GetTeam() == Team::Orc ? spawnDuration * OrcSpawnFactor : spawnDuration;
}

void BarracksTower::FillSpawnPoint(float distance) {
    eng::Physics* physics = GetWorld().Find<eng::Physics>();
    if (!physics) return;
    const glm::vec3 origin = Owner().Position();
    const std::array<glm::vec3, 4> offsets{glm::vec3(0, 0, distance), glm::vec3(distance, 0, 0),
                                           glm::vec3(0, 0, -distance), glm::vec3(-distance, 0, 0)};
    for (const glm::vec3& offset : offsets) {
        // For a tower at height 0 the ray runs from 5 down to -5, so ground up to 5 units higher
        // or lower is still found.
        const glm::vec3 from = origin + offset + glm::vec3(0, ProbeHeight, 0);
        const auto hit = physics->Raycast(from, {0, -1, 0}, 2 * ProbeHeight, eng::LayerMask{groundLayer});
        AutoPathNode* node = hit && hit->object ? hit->object->Get<AutoPathNode>() : nullptr;
        if (!node) continue;
        spawnPoint = node;
        return;
    }
}

void BarracksTower::Update() {
    const ::GameManager* manager = ::GameManager::Instance();
    if (!manager || !manager->IsRunning()) return;
    if (GetTeam() == Team::Orc) {
        const WaveManager* waves = manager->WaveManager();
        // Between waves an Orc barracks pauses its timer rather than resetting it, so the time
        // already counted is kept.
        if (!waves || !waves->IsRunning()) return;
    }
    spawnTime += GetWorld().DeltaTime();
    const float period = GetSpawnDuration();
    if (spawnTime >= period) {
        // Time past the period is dropped: at 10.02 of 10 the next count starts from 0, not 0.02,
        // and one long frame yields at most one group.
        spawnTime = 0;
        for (const eng::TemplateRef& pf : pfCharacterList)
            if (pf) SpawnEntity(*pf);
    }
    // A period of 0 spawns every frame; its progress stays at 0 rather than 0 / 0.
    if (TowerBrain* brain = towerBrain.Get()) brain->SetLoadingProgress(period > 0 ? spawnTime / period : 0);
}

SoldierController* BarracksTower::SpawnEntity(const eng::Template& pfCharacter) {
    AutoPathNode* node = spawnPoint.Get();
    // Without a lane node no soldier appears, yet Update goes on counting and reporting progress.
    if (!node) return nullptr;
    eng::World& world = GetWorld();
    eng::Object& object =
        world.Instantiate(pfCharacter, nullptr, node->Owner().Position(), Owner().Rotation());
    SoldierController* soldier = object.Get<SoldierController>();
    if (!soldier) {
        eng::Log::Error("Barracks template '" + pfCharacter.name + "' carries no SoldierController");
        world.Destroy(object);
        return nullptr;
    }
    const Team team = GetTeam();
    soldier->Init(team, node, SoldierController::ESpawnType::Barracks);
    StatsManager* stats = soldier->Stats();
    if (!stats) return soldier;

    GameData::TeamData teamData;
    if (const GameData* data = GameData::Instance()) teamData = data->GetTeamData(team);
    // The soldiers fight at their tower's level, not at their own unit's.
    int level = 1;
    // Level 1 stands only when the object has no TowerState; a state without a tower or unit
    // definition gives 0.
    if (const TowerState* state = Get<TowerState>()) {
        const TowerStateController* tower = state->Tower();
        const auto unit = tower ? tower->UnitSO() : nullptr;
        level = unit ? teamData.LevelOf(unit->id) : 0;
    }
    std::span<const std::shared_ptr<const BoostSO>> boosts;
    // The span stays empty when the side has no boost list.
    if (teamData.boostSOList) boosts = *teamData.boostSOList;
    stats->AddModifiers(UnitController::GetModifierList(level, boosts));
    if (const ::GameManager* manager = ::GameManager::Instance()) {
        if (PlayerManager* side = manager->GetPlayerByTeam(team)) side->RegisterSoldier(*soldier);
    }
    return soldier;
}

}  // namespace selvane::keldwyn::core
