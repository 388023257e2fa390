/*
 * Keeps the lists of one side's units and does its summoning. SummonSoldier checks that a soldier
 * can appear, lets the side pay through CanSummonSoldier, and then spawns one at each standing
 * spawner. Each new soldier is registered, and its death handler takes it off the books again.
 * Start finds the side's spawners and crystals by tag, so derived classes call it before they use
 * either.
 */
#include "game/Scripts/Game/GameManager/Players/PlayerManager.h"

#include <algorithm>

#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Session/GameAssets.h"

namespace selvane::keldwyn::core {

namespace {

// Absent once destroyed; a spawner whose health is gone is falling and places no one.
bool IsStanding(const eng::Ref<Spawner>& spawner) {
    if (!spawner) return false;
    const HealthModule* health = spawner->Get<HealthModule>();
    return !health || health->IsAlive();
}

}  // namespace

void PlayHaptic(eng::World& world, eng::HapticPreset preset) {
    if (eng::Haptics* haptics = world.Find<eng::Haptics>()) haptics->Play(preset);
}

int PlayerManager::GetSoldierCount(int unitId) const {
    // Looks the id up without the index operator, which would add an empty entry for it.
    const auto it = soldiersCount.find(unitId);
    return it == soldiersCount.end() ? 0 : it->second;
}

GameData::TeamData PlayerManager::GetTeamData() const {
    const GameData* data = GameData::Instance();
    return data ? data->GetTeamData(team) : GameData::TeamData{};
}

const eng::Template* PlayerManager::SoldierTemplate(int soldierId) const {
    const GameAssets* assets = GameAssets::Instance();
    // The flag picks the Orc version of the soldier, so both sides can use the same id.
    const SoldierAsset* asset = assets ? assets->GetSoldierById(soldierId, team == core::Team::Orc) : nullptr;
    return asset && asset->pf ? asset->pf.get() : nullptr;
}

bool PlayerManager::HasStandingSpawner() const {
    return std::any_of(spawners.begin(), spawners.end(), IsStanding);
}

bool PlayerManager::SummonSoldier(int soldierId) {
    const ::GameManager* manager = ::GameManager::Instance();
    // These checks have to come before CanSummonSoldier, because that call may take the price and
    // nothing gives it back.
    if (!manager || !manager->IsRunning() || !SoldierTemplate(soldierId) || !HasStandingSpawner())
        return false;
    const bool allowed = CanSummonSoldier(soldierId);
    if (allowed) {
        // One payment covers the whole summon: with three standing spawners, a single price brings
        // three soldiers.
        ForceSummonSoldier(soldierId);
        if (team == core::Team::Human) PlayHaptic(GetWorld(), eng::HapticPreset::LightImpact);
    }
    return allowed;
}

std::vector<SoldierController*> PlayerManager::ForceSummonSoldier(int soldierId) {
    std::vector<SoldierController*> result;
    const ::GameManager* manager = ::GameManager::Instance();
    if (!manager || !manager->IsRunning()) return result;
    const eng::Template* pf = SoldierTemplate(soldierId);
    if (!pf) return result;
    for (const eng::Ref<Spawner>& spawner : spawners) {
        // Fallen spawners stay in the list and are passed over, so the result may hold fewer
        // soldiers than there are spawners.
        if (!IsStanding(spawner)) continue;
        if (SoldierController* soldier = spawner->SpawnEntity(*pf)) {
            result.push_back(soldier);
            RegisterSoldier(*soldier);
        }
    }
    return result;
}

void PlayerManager::RegisterSoldier(SoldierController& soldier) {
    soldiers.emplace_back(&soldier);
    const auto unit = soldier.UnitSO();
    // A soldier without unit data is counted under id 0. The death handler keeps this id, so it
    // lowers the same entry that was raised here, whatever has become of the soldier's data.
    const int id = unit ? unit->id : 0;
    soldiersCount[id] += 1;
    eng::Ref<SoldierController> handle = &soldier;
    soldier.OnDeath().Add(this, [this, handle, id] {
        const auto it = std::find(soldiers.begin(), soldiers.end(), handle);
        // Only the reference leaves the list; the soldier object itself is not destroyed here.
        if (it != soldiers.end()) soldiers.erase(it);
        soldiersCount[id] -= 1;
    });
}

TowerStateController* PlayerManager::PlaceTower(const eng::Template& pfTower, glm::vec3 position,
                                                glm::quat rotation, float healthMalus) {
    eng::World& world = GetWorld();
    eng::Object& copy = world.Instantiate(pfTower, nullptr, position, rotation);
    TowerStateController* tower = copy.Get<TowerStateController>();
    if (!tower) {
        eng::Log::Error("Tower template '" + pfTower.name + "' carries no TowerStateController");
        // The copy is already in the world at this point, so it has to be removed or a stray
        // object would remain.
        world.Destroy(copy);
        return nullptr;
    }
    // Team and health malus are set before the tower is listed, so no reader of the list meets it
    // without a side.
    tower->Init(team, healthMalus);
    towers.emplace_back(tower);
    return tower;
}

TowerStateController* PlayerManager::CreateTowerFromPf(const eng::Object& parent,
                                                       const eng::Template& pfTower) {
    return PlaceTower(pfTower, parent.Position(), parent.Rotation(), 0);
}

void PlayerManager::AddSpawner(Spawner& spawner) {
    // Nothing filters duplicates: a spawner added twice would place two soldiers for each summon.
    spawners.emplace_back(&spawner);
}

void PlayerManager::Start() {
    eng::World& world = GetWorld();
    for (eng::Object* object : world.FindAllWithTag("Spawner")) {
        Spawner* spawner = object->Get<Spawner>();
        if (spawner && spawner->GetTeam() == team) AddSpawner(*spawner);
    }
    for (eng::Object* object : world.FindAllWithTag("Crystal")) {
        const IEntity* entity = object->Get<IEntity>();
        if (!entity || entity->GetTeam() != team) continue;
        // A crystal without a health module still counts toward the total, though its loss can
        // never be recorded.
        crystalCount += 1;
        if (HealthModule* health = object->Get<HealthModule>()) {
            health->OnDeath().Add(this, [this] {
                crystalLostCount += 1;
                // Both sides keep their own count of lost crystals, but the match counters, which
                // the victory stars are worked out from, hold only the Orc losses.
                if (team != core::Team::Orc) return;
                const ::GameManager* manager = ::GameManager::Instance();
                if (GameMetadataManager* counters = manager ? manager->GameMetadataManager() : nullptr)
                    counters->OrcCrystalLost += 1;
            });
        }
    }
}

}  // namespace selvane::keldwyn::core
