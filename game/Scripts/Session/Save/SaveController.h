#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/Scripts/Session/Save/Save.h"
#include "game/Scripts/Session/Save/SaveManager.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The save's lifetime counters, each one MetaData member, for the code that treats them alike (the
// result pages' additions, the successes' reads).
enum class ELifetimeCounter {
    TotalAds,
    SoldierKillCount,
    BattleDefeatCount,
    BattleCount,
    DailyQuestCompletedCount,
    EliteOrcKilledCount,
    OrcKilledCount,
    SoldierSummonedCount,
    StructureKilledCount,
    TowerConstructionCount,
    BattleVictoryCount,
};

// Replaces the configured key string of the save for one world (tests and tools).
struct SaveKeyOverride {
    std::string key;
};

// The one owner of the run's save and the only way to read or change player data. Operations change
// memory only; Save / SaveAndInvoke persist, Invoke and SaveAndInvoke announce.
//
// Services it takes from its world: eng::Preferences (provided as that interface), and when present
// eng::Clock, eng::Device and SaveKeyOverride. Without a store it keeps the save in memory, with a log
// line; without a clock or device it uses the system's.
class SaveController : public SceneSingleton<SaveController> {
public:
    // Player data changed: shown screens rebuild themselves from the save.
    eng::Event<> OnSaveTriggered;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Reads of the whole save; every change goes through the operations below.
    const core::Save& LocalSave() const { return save; }
    void SetLocalSave(core::Save value) { save = std::move(value); }
    const core::PlayerData& PlayerData() const { return save.PlayerData; }
    const core::MetaData& MetaData() const { return save.MetaData; }

    // Persistence and notification.
    void Save(bool forceCloudSave);
    void SaveAndInvoke(bool forceCloudSave);
    void Invoke();
    void Clear();

    // Currencies: no bounds, negative amounts allowed; sums saturate at the int range.
    int Gold() const { return save.PlayerData.inventory.gold; }
    void SetGold(int value) { save.PlayerData.inventory.gold = value; }
    int Gem() const { return save.PlayerData.inventory.gem; }
    void SetGem(int value) { save.PlayerData.inventory.gem = value; }
    int LuckyTicket() const { return save.PlayerData.inventory.luckyTicket; }
    void SetLuckyTicket(int value) { save.PlayerData.inventory.luckyTicket = value; }
    void AddGold(int amount);
    void AddGem(int amount);
    void AddLuckyTicket(int amount);

    // Unit levels.
    core::PlayerData::EntityUpgrade* GetEntityData(int id);
    // 1 without an entry; a stored level above the cap is written back as the cap.
    int GetEntityLevel(int id);
    bool UpgradeEntity(int id, int goldCost);
    int UnitLevelMax() const;
    int UnitLevelMaxCount() const;

    // Adventure.
    std::vector<core::PlayerData::Adventure::Stage> GetAdventureSlotsFromSelectedDifficulty(
        int selectedDifficultyId) const;
    // Within 1 to 4, whatever the save holds.
    int AdventureSelectedDifficulty() const;
    void SetAdventureSelectedDifficulty(int value);
    void AddAdventureVictory(int stageId, int starCount);
    core::PlayerData::Adventure::Stage* GetAdventureStageById(int id);
    int GetLastAdventureStageId() const;
    int MaxAdventureStageId() const;
    int AdventureStarCount() const;
    int BattleVictoryCount() const { return Counter(ELifetimeCounter::BattleVictoryCount); }
    void SetBattleVictoryCount(int value) { SetCounter(ELifetimeCounter::BattleVictoryCount, value); }

    // Evolve track.
    int LastNormalEvolveClaimedId() const { return save.PlayerData.evolve.lastSlotClaimed; }
    void SetLastNormalEvolveClaimedId(int value) { save.PlayerData.evolve.lastSlotClaimed = value; }
    bool IsBoostSlotClaimed(int id) const;
    bool IsBoostSlotUnlocked(int id) const;
    // Only the next slot (lastSlotClaimed + 1), and only with the gems.
    bool ClaimBoostSlot(int id, int gemCost, int boostId);
    void AddBoost(int boostId);
    // The live list.
    std::vector<int>& GetBoosts() { return save.PlayerData.evolve.boosts; }
    int MaxEvolveBoostId() const;

    // Benedictions, on the game clock (SessionManager's date), never the device clock; the forms with
    // `now` take that clock's reading from the caller. A start after now counts as not started.
    eng::UtcTime BoostGoldStartDate() const;
    void SetBoostGoldStartDate(eng::UtcTime value);
    eng::UtcTime BoostAttackStartDate() const;
    void SetBoostAttackStartDate(eng::UtcTime value);
    eng::UtcTime BoostHealthStartDate() const;
    void SetBoostHealthStartDate(eng::UtcTime value);
    bool HasGoldBoost(eng::UtcTime now) const;
    bool HasAttackBoost(eng::UtcTime now) const;
    bool HasHealthBoost(eng::UtcTime now) const;
    bool HasGoldBoost() const { return HasGoldBoost(GameClock()); }
    bool HasAttackBoost() const { return HasAttackBoost(GameClock()); }
    bool HasHealthBoost() const { return HasHealthBoost(GameClock()); }

    // Lucky wheel.
    int LuckyTicketAdsCount() const { return save.PlayerData.homeFeatures.luckyWheelAdsCount; }
    void SetLuckyTicketAdsCount(int value) { save.PlayerData.homeFeatures.luckyWheelAdsCount = value; }
    eng::UtcTime LuckyTicketAdsDate() const;
    void SetLuckyTicketAdsDate(eng::UtcTime value);

    // Daily reward.
    bool IsDailyRewardClaimed(int id) const;
    void AddClaimedDailyReward(int id);
    int DailyRewardDayCount() const { return save.PlayerData.dailyReward.days; }
    void SetDailyRewardDayCount(int value) { save.PlayerData.dailyReward.days = value; }
    eng::UtcTime DailyRewardShortDate() const;
    // Keeps the value's date at midnight UTC.
    void SetDailyRewardShortDate(eng::UtcTime value);

    // Successes.
    core::PlayerData::HomeFeatures::Quest* GetGlobalQuest(int id);
    void UpgradeGlobalQuestLevel(int id, int additionalLevel);

    // Shop and tutorial.
    int LastFreeGemClaimed() const { return save.PlayerData.shop.lastFreeGemClaimed; }
    void SetLastFreeGemClaimed(int value) { save.PlayerData.shop.lastFreeGemClaimed = value; }
    core::PlayerData::Tuto& Tutorial() { return save.PlayerData.tuto; }

    // Lifetime counters and play time. The named pairs read and write the same members as Counter.
    int Counter(ELifetimeCounter id) const;
    void SetCounter(ELifetimeCounter id, int value);
    // Saturates at the int range.
    void AddToCounter(ELifetimeCounter id, int amount);
    int TotalAds() const { return Counter(ELifetimeCounter::TotalAds); }
    void SetTotalAds(int value) { SetCounter(ELifetimeCounter::TotalAds, value); }
    int SoldierKillCount() const { return Counter(ELifetimeCounter::SoldierKillCount); }
    void SetSoldierKillCount(int value) { SetCounter(ELifetimeCounter::SoldierKillCount, value); }
    int BattleDefeatCount() const { return Counter(ELifetimeCounter::BattleDefeatCount); }
    void SetBattleDefeatCount(int value) { SetCounter(ELifetimeCounter::BattleDefeatCount, value); }
    int BattleCount() const { return Counter(ELifetimeCounter::BattleCount); }
    void SetBattleCount(int value) { SetCounter(ELifetimeCounter::BattleCount, value); }
    int DailyQuestCompletedCount() const { return Counter(ELifetimeCounter::DailyQuestCompletedCount); }
    void SetDailyQuestCompletedCount(int value) {
        SetCounter(ELifetimeCounter::DailyQuestCompletedCount, value);
    }
    int EliteOrcKilledCount() const { return Counter(ELifetimeCounter::EliteOrcKilledCount); }
    void SetEliteOrcKilledCount(int value) { SetCounter(ELifetimeCounter::EliteOrcKilledCount, value); }
    int OrcKilledCount() const { return Counter(ELifetimeCounter::OrcKilledCount); }
    void SetOrcKilledCount(int value) { SetCounter(ELifetimeCounter::OrcKilledCount, value); }
    int SoldierSummonedCount() const { return Counter(ELifetimeCounter::SoldierSummonedCount); }
    void SetSoldierSummonedCount(int value) { SetCounter(ELifetimeCounter::SoldierSummonedCount, value); }
    int StructureKilledCount() const { return Counter(ELifetimeCounter::StructureKilledCount); }
    void SetStructureKilledCount(int value) { SetCounter(ELifetimeCounter::StructureKilledCount, value); }
    int TowerConstructionCount() const { return Counter(ELifetimeCounter::TowerConstructionCount); }
    void SetTowerConstructionCount(int value) { SetCounter(ELifetimeCounter::TowerConstructionCount, value); }
    float PlayTime() const { return save.MetaData.playTimeSeconds; }
    void SetPlayTime(float value) { save.MetaData.playTimeSeconds = value; }

    // The handler of the cloud bridge's fetched save: adopted whole only when its saveId is
    // strictly greater than the local one.
    void OnCloudSaveFetched(const core::Save& cloudSave);

    // The game clock: SessionManager's date; before it exists, the device's UTC time it would
    // start from.
    eng::UtcTime GameClock() const;

private:
    SaveStorage Storage();

    core::Save save;
    std::unique_ptr<eng::MemoryPreferences> memoryPreferences;
    eng::SystemClock systemClock;
    std::optional<eng::Device> systemDevice;
};

}  // namespace selvane::keldwyn::core
