/*
 * Runs a side that pays for its units. Prices come from the asset, the number of units already
 * fielded and the unit's level, and buying goes through the elixir module. Start ties the spawners
 * to one shared health: hits on a spawner are passed on to it, its death brings the spawners down,
 * and the fall of the last spawner empties it. The isAlive flag is the side's verdict and nothing
 * here sets it back to true.
 */
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"

#include <algorithm>

#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Session/GameAssets.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::core {

// Boosts of one type add up and do not compound: two of 0.25 give 0.5. Null entries are skipped,
// and a side without a team or a boost list gets 0, which leaves every boosted value as it was.
float HumanPlayerManager::BoostSum(EBoostType type) const {
    if (team != core::Team::Human && team != core::Team::Orc) return 0;
    const GameData::TeamData data = GetTeamData();
    if (!data.boostSOList) return 0;
    float sum = 0;
    for (const auto& boost : *data.boostSOList)
        if (boost && boost->type == type) sum += boost->value;
    return sum;
}

// The first entry with the id decides; a unit the team data does not list counts as level 0.
int HumanPlayerManager::UnitLevel(int unitId) const {
    const GameData::TeamData data = GetTeamData();
    if (!data.units) return 0;
    for (const GameData::UnitData& unit : *data.units)
        if (unit.unitId == unitId) return unit.level;
    return 0;
}

int HumanPlayerManager::GetSoldierElixirCost(int soldierId) const {
    const GameAssets* assets = GameAssets::Instance();
    const SoldierAsset* asset = assets ? assets->GetSoldierById(soldierId, false) : nullptr;
    double cost = asset && asset->unitSO ? asset->unitSO->elixirCost : 0;
    // The surcharge grows with the living soldiers of this id: at a rate of 0.2, two of them raise
    // a price of 50 to 70. The level reduction comes off afterwards, so the surcharge is taken on
    // the full asset price.
    if (const auto it = soldiersCount.find(soldierId); it != soldiersCount.end())
        cost += cost * (it->second * static_cast<double>(GameConfig::SoldierAddtionalCostByUnit));
    cost -= GameConfig::GetElixirReduction(false, UnitLevel(soldierId));
    // A negative price would pay the player for summoning.
    return TruncToInt(std::max(cost, 0.0));
}

int HumanPlayerManager::GetTowerElixirCost(const TowerSO& towerSO) const {
    double cost = towerSO.elixirCost;
    // Only a base tower, with upgradeId 0, gets the surcharge and the level reduction. At a rate
    // of 0.5, two listed towers of the same id raise a price of 100 to 200.
    if (towerSO.upgradeId == 0) {
        const auto sameId = [&](const eng::Ref<UnitController>& tower) {
            const auto unit = tower ? tower->UnitSO() : nullptr;
            return unit && unit->id == towerSO.id;
        };
        const auto n = std::count_if(towers.begin(), towers.end(), sameId);
        if (n >= 1) cost = n * static_cast<double>(GameConfig::TowerAddtionalCostByUnit) * cost + cost;
        cost -= GameConfig::GetElixirReduction(true, UnitLevel(towerSO.id));
    }
    return TruncToInt(std::max(cost, 0.0));
}

// A true result means the price has already been taken, so calling this merely to ask would spend
// elixir.
bool HumanPlayerManager::CanSummonSoldier(int soldierId) {
    core::PlayerElixirModule* elixir = PlayerElixirModule();
    return elixir && elixir->RemoveElixir(GetSoldierElixirCost(soldierId));
}

TowerStateController* HumanPlayerManager::BuyTower(const TowerAsset& asset, glm::vec3 position,
                                                   glm::quat rotation, float healthMalus) {
    core::PlayerElixirModule* elixir = PlayerElixirModule();
    if (!asset.pf || !asset.towerSO || !elixir) return nullptr;
    // The price must be fixed before PlaceTower runs: placing adds the new tower to the list that
    // GetTowerElixirCost counts, so a later calculation would charge it for itself.
    const int price = GetTowerElixirCost(*asset.towerSO);
    if (elixir->CurrentValue() < static_cast<float>(price)) return nullptr;
    TowerStateController* tower = PlaceTower(*asset.pf, position, rotation, healthMalus);
    // Repeats the comparison made above, so the payment goes through as long as placing the tower
    // has not changed the elixir.
    if (tower) elixir->RemoveElixir(price);
    return tower;
}

TowerStateController* HumanPlayerManager::TryCreateTower(const eng::Object& parent, int towerId) {
    const GameAssets* assets = GameAssets::Instance();
    const TowerAsset* asset = assets ? assets->GetTowerById(towerId, team == core::Team::Orc) : nullptr;
    if (!asset) return nullptr;
    TowerStateController* tower = BuyTower(*asset, parent.Position(), parent.Rotation(), 0);
    // A failed purchase and a build by another side both leave here, before the construction
    // counter.
    if (!tower || team != core::Team::Human) return tower;
    const ::GameManager* manager = ::GameManager::Instance();
    if (GameMetadataManager* counters = manager ? manager->GameMetadataManager() : nullptr)
        counters->TowerConstructionCount += 1;
    return tower;
}

bool HumanPlayerManager::TryUpgradeTower(TowerStateController& currentTower, int upgradeId, float malusHealth,
                                         bool isDetectable) {
    const auto& list = currentTower.TowerUpgradeList();
    const auto next = std::find_if(list.begin(), list.end(), [upgradeId](const TowerAsset& asset) {
        return asset.towerSO && asset.towerSO->upgradeId == upgradeId;
    });
    if (next == list.end()) return false;
    const eng::Object& old = currentTower.Owner();
    // The new tower is bought while the old one still stands, so a refusal leaves the old one
    // untouched. The old tower also has to outlive this call because the chosen asset and the
    // position are read through it.
    TowerStateController* tower = BuyTower(*next, old.Position(), old.Rotation(), malusHealth);
    if (!tower) return false;
    tower->IsDetectable = isDetectable;
    const eng::Ref<TowerStateController> replaced = &currentTower;
    // The old tower leaves the list before it is destroyed, so it no longer raises the price of
    // the next tower of its id.
    std::erase(towers, replaced);
    GetWorld().Destroy(currentTower.Owner());
    return true;
}

int HumanPlayerManager::GetVictoryStars() const {
    const ::GameManager* manager = ::GameManager::Instance();
    const GameMetadataManager* counters = manager ? manager->GameMetadataManager() : nullptr;
    if (!counters) return 1;
    // Towers and crystals weigh the same: with 4 towers and 2 crystals, losing 2 towers and 1
    // crystal gives 3 / 6 = 0.5, which is 2 stars.
    const double total = static_cast<double>(counters->OrcTowerCount) + counters->OrcCrystalCount;
    const double lost = static_cast<double>(counters->OrcTowerLost) + counters->OrcCrystalLost;
    // 0 / 0 is NaN, which passes neither test: 1 star.
    const double ratio = total > 0 ? lost / total : 0;
    if (ratio >= 1) return 3;
    if (ratio >= 0.5) return 2;
    return 1;
}

void HumanPlayerManager::Start() {
    // The base start fills the spawner list, which everything below walks through.
    PlayerManager::Start();
    core::HealthModule* shared = HealthModule();
    if (shared) {
        shared->OnHit().Add(this, [this](const DamageData&, const std::optional<DamageHitData>&) {
            PlayHaptic(GetWorld(), eng::HapticPreset::SoftImpact);
        });
        shared->OnDeath().Add(this, [this] {
            // The side counts as beaten before its spawners are emptied, so whatever reacts to
            // their fall already sees the final state.
            isAlive = false;
            for (const eng::Ref<Spawner>& spawner : spawners)
                if (spawner)
                    if (core::HealthModule* health = spawner->Get<core::HealthModule>())
                        health->SetCurrentValue(0);
            PlayHaptic(GetWorld(), eng::HapticPreset::HeavyImpact);
        });
    }
    for (const eng::Ref<Spawner>& spawner : spawners) {
        core::HealthModule* health = spawner ? spawner->Get<core::HealthModule>() : nullptr;
        if (!health) continue;
        health->Init(false);
        // Hits roll their criticals apart, so a spawner can fall before the shared health does; a
        // side with no spawner left could then neither summon nor be beaten.
        health->OnDeath().Add(this, [this] {
            const bool standing =
                std::any_of(spawners.begin(), spawners.end(), [](const eng::Ref<Spawner>& s) {
                    // A spawner without a health module counts as standing, since it cannot be
                    // brought down by damage.
                    const core::HealthModule* h = s ? s->Get<core::HealthModule>() : nullptr;
                    return s && (!h || h->IsAlive());
                });
            if (standing) return;
            // Emptying the shared health leaves the verdict to its death handler; without a shared
            // health the flag is cleared directly.
            if (core::HealthModule* target = HealthModule())
                target->SetCurrentValue(0);
            else
                isAlive = false;
        });
        health->OnHit().Add(this, [this](const DamageData& damage, const std::optional<DamageHitData>& hit) {
            // The spawner's damage is applied a second time to the shared health, together with
            // its hit data, so both bars go down.
            if (core::HealthModule* target = HealthModule()) target->TakeDamage(damage, hit);
        });
    }
    if (spawners.empty()) {
        isAlive = false;
    } else if (shared) {
        // The first spawner alone sizes the shared health, while hits on the others drain it too:
        // three spawners of 500 share a pool of 500, not 1500.
        const float health = spawners.front() ? spawners.front()->GetHealth() : 0;
        shared->SetMaxValue(health);
        shared->SetCurrentValue(health);
    }
    if (core::PlayerElixirModule* elixir = PlayerElixirModule()) {
        // Builds on the values set by PlayerElixirModule::Awake, which would overwrite the boosts
        // if it ran later. The start boost is an amount and the speed boost a share: a speed of 2
        // with a boost of 0.25 becomes 2.5.
        elixir->SetCurrentValue(elixir->CurrentValue() + GetStartingElixirBoostValue());
        elixir->SetElixirSpeed(elixir->ElixirSpeed() * (1 + GetElixirSpeedBoostValue()));
    }
    // The battle's own copy of the rewards, so a restarted battle is not boosted twice. Only the
    // player's side: another side with elixir (played by the opponent brain) has no say in them.
    if (GameData* data = GameData::Instance(); data && team == core::Team::Human) {
        // A boost of 0.25 turns 200 gold into 250; fractions are cut off, and other reward types
        // stay as they are.
        const float boost = GetGoldRewardBoost();
        for (RewardData& reward : data->StartBattleRewards())
            if (reward.type == RewardType::Gold) reward.amount = TruncToInt((1 + boost) * reward.amount);
    }
}

}  // namespace selvane::keldwyn::core
