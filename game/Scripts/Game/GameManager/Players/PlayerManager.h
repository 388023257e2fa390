#pragma once

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameData.h"

namespace selvane::keldwyn::core {

class Spawner;

// Plays a preset when the world has haptics.
void PlayHaptic(eng::World& world, eng::HapticPreset preset);

// One side of a battle: its soldiers, towers, spawners and crystals, and the summoning at every
// spawner.
class PlayerManager : public eng::Component {
public:
    core::Team team = core::Team::None;

    core::Team Team() const { return team; }
    const std::vector<eng::Ref<SoldierController>>& GetSoldiers() const { return soldiers; }
    // Towers built, upgraded or pre-placed; ruins stay.
    const std::vector<eng::Ref<TowerStateController>>& GetAllTowers() const { return towers; }
    // Living registered soldiers of that unit id.
    int GetSoldierCount(int unitId) const;
    const std::vector<eng::Ref<Spawner>>& Spawners() const { return spawners; }
    int CrystalCount() const { return crystalCount; }
    int CrystalLostCount() const { return crystalLostCount; }
    GameData::TeamData GetTeamData() const;

    // Refused, and nothing is paid, unless the summon can spawn: the match is running, the side
    // has a template for the id and at least one standing spawner.
    bool SummonSoldier(int soldierId);
    // Spawns at every standing spawner without any price.
    std::vector<SoldierController*> ForceSummonSoldier(int soldierId);
    void RegisterSoldier(SoldierController& soldier);
    // A free, pre-placed tower of this side at the parent's place (not under it); none, with
    // nothing left behind, when the template makes no tower.
    TowerStateController* CreateTowerFromPf(const eng::Object& parent, const eng::Template& pfTower);
    virtual void AddSpawner(Spawner& spawner);
    // Pays for a summon where the side pays; true when it may go ahead.
    virtual bool CanSummonSoldier(int soldierId) = 0;
    virtual bool IsAlive() const = 0;

    void Start() override;

protected:
    const eng::Template* SoldierTemplate(int soldierId) const;
    bool HasStandingSpawner() const;

    std::vector<eng::Ref<SoldierController>> soldiers;
    // A tower of this side from its template, listed; none when the template makes no tower.
    TowerStateController* PlaceTower(const eng::Template& pfTower, glm::vec3 position, glm::quat rotation,
                                     float healthMalus);

    std::vector<eng::Ref<TowerStateController>> towers;
    std::map<int, int> soldiersCount;
    std::vector<eng::Ref<Spawner>> spawners;
    int crystalCount = 0;
    int crystalLostCount = 0;
};

}  // namespace selvane::keldwyn::core
