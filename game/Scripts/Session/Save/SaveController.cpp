/*
 * Holds the live Save and the rules for changing it. Awake loads it through SaveManager, the
 * methods change it in memory, and Save or SaveAndInvoke write it out. Loading and saving both use
 * Storage, which gathers preferences, clock, device and key and supplies fallbacks of its own.
 * OnSaveTriggered tells listeners that the state was loaded, saved or replaced. From Start on, a
 * fetched cloud save can take over, but only with a higher saveId.
 */
#include "game/Scripts/Session/Save/SaveController.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>

#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Scripts/Utils/Saturate.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {
namespace {

constexpr int kMaxDifficulty = 4;
// Stage ids count from 1 across all difficulties: 1..25 belong to the first and 76..100 to the
// fourth.
constexpr int kStagesPerDifficulty = 25;

int SaturatingSubtract(int a, int b) {
    // Worked out in 64 bits, where two ints cannot overflow: 5 minus -2147483647 gives 2147483652,
    // which is clamped to 2147483647.
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

eng::UtcTime DateOf(std::int64_t seconds) {
    return eng::FromUnixSeconds(seconds);
}

// The MetaData member of each lifetime counter, in the order of ELifetimeCounter.
constexpr int MetaData::*kCounterMembers[] = {
    &MetaData::totalAds,
    &MetaData::soldierKillCount,
    &MetaData::battleDefeatCount,
    &MetaData::battleCount,
    &MetaData::dailyQuestCompletedCount,
    &MetaData::eliteOrcKillCount,
    &MetaData::orcKillCount,
    &MetaData::soldierSummonedCount,
    &MetaData::orcStructureDestroyedCount,
    &MetaData::towerConstructionCount,
    &MetaData::battleVictoryCount,
};
// Compares the count only, so the order must be checked by hand. A counter added after
// BattleVictoryCount must also take its place in this expression.
static_assert(std::size(kCounterMembers) ==
              static_cast<std::size_t>(ELifetimeCounter::BattleVictoryCount) + 1);

// The id is used as an index without a check, so it must be one of the enumerators.
int MetaData::*CounterMember(ELifetimeCounter id) {
    return kCounterMembers[static_cast<std::size_t>(id)];
}

// The comparison is strict: were the duration 30 minutes, a boost started at 12:00 would run at
// 12:29 and be over at 12:30.
bool Active(std::int64_t startSeconds, eng::UtcTime now) {
    // now - duration < start, so that no sum can overflow.
    return now - std::chrono::minutes(GameConfig::BoostDurationInMinutes) <
           Utils::StartedDate(DateOf(startSeconds), now);
}

}  // namespace

void SaveController::Awake() {
    SceneSingleton<SaveController>::Awake();
    save = SaveManager::LoadGame(Storage());
    // Raised as soon as the save is loaded; a listener added later misses this call and has to
    // read the state itself.
    OnSaveTriggered.Invoke();
}

void SaveController::Start() {
    // Looked up once. If there is no cloud manager at this point, the controller goes on with the
    // local save alone.
    if (auto* cloud = cloud::CloudManager::Instance()) {
        cloud->OnSaveFetchedEvent.Add(this,
                                      [this](const core::Save& fetched) { OnCloudSaveFetched(fetched); });
    } else {
        eng::Log::Error("SaveController: no cloud bridge to receive the cloud save from");
    }
}

int SaveController::Counter(ELifetimeCounter id) const {
    return save.MetaData.*CounterMember(id);
}

void SaveController::SetCounter(ELifetimeCounter id, int value) {
    save.MetaData.*CounterMember(id) = value;
}

void SaveController::AddToCounter(ELifetimeCounter id, int amount) {
    // A counter at the int maximum stays there instead of wrapping to a negative value.
    SetCounter(id, SaturatingAdd(Counter(id), amount));
}

void SaveController::Update() {
    // Grows in memory only; the time reaches the store with the next save.
    save.MetaData.playTimeSeconds += GetWorld().DeltaTime();
}

SaveStorage SaveController::Storage() {
    eng::World& world = GetWorld();
    eng::Preferences* preferences = world.Find<eng::Preferences>();
    if (!preferences) {
        // Created once and kept, so later saves and loads meet the same store and the error is
        // logged a single time. Its content ends with this controller.
        if (!memoryPreferences) {
            eng::Log::Error("SaveController: no preferences store; the save is kept in memory only");
            memoryPreferences = std::make_unique<eng::MemoryPreferences>();
        }
        preferences = memoryPreferences.get();
    }
    const eng::Clock* clock = world.Find<eng::Clock>();
    const eng::Device* device = world.Find<eng::Device>();
    if (!device) {
        // Read from the system on first need and then reused, so loading and saving see the same
        // device.
        if (!systemDevice) systemDevice = eng::Device::FromSystem();
        device = &*systemDevice;
    }
    const SaveKeyOverride* keyOverride = world.Find<SaveKeyOverride>();
    // A key override in the world wins over the configured key. Loading and saving both come
    // through here and so choose the key alike.
    return {*preferences, clock ? *clock : systemClock, *device,
            keyOverride ? std::string_view(keyOverride->key) : SaveManager::ConfiguredKey()};
}

// The local write comes first and always happens; the cloud is asked only on request and only if
// its manager exists.
void SaveController::Save(bool forceCloudSave) {
    SaveManager::SaveGame(save, Storage());
    if (forceCloudSave) {
        if (auto* cloud = cloud::CloudManager::Instance()) cloud->ForceSave();
    }
}

void SaveController::SaveAndInvoke(bool forceCloudSave) {
    // Saved before the event, so listeners run after the local write.
    Save(forceCloudSave);
    OnSaveTriggered.Invoke();
}

void SaveController::Invoke() {
    OnSaveTriggered.Invoke();
}

void SaveController::Clear() {
    // Qualified because plain Save names the method inside this class.
    save = core::Save();
    SaveAndInvoke(false);
}

void SaveController::AddGold(int amount) {
    SetGold(SaturatingAdd(Gold(), amount));
}

void SaveController::AddGem(int amount) {
    SetGem(SaturatingAdd(Gem(), amount));
}

void SaveController::AddLuckyTicket(int amount) {
    SetLuckyTicket(SaturatingAdd(LuckyTicket(), amount));
}

// The pointer leads into the list, so it is lost when an entry is added or the whole save is
// replaced.
core::PlayerData::EntityUpgrade* SaveController::GetEntityData(int id) {
    auto& list = save.PlayerData.upgrades.entityUpgrades;
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; });
    return it == list.end() ? nullptr : &*it;
}

int SaveController::GetEntityLevel(int id) {
    auto* entry = GetEntityData(id);
    if (!entry) return 1;
    // A stored level above the maximum is corrected in the save itself, not just in the result,
    // which is why this getter is not const.
    if (entry->level > GameConfig::EntityMaxLevel) entry->level = GameConfig::EntityMaxLevel;
    return entry->level;
}

// Checks the gold, then the level, and only then pays, so a refused upgrade costs nothing.
bool SaveController::UpgradeEntity(int id, int goldCost) {
    if (Gold() < goldCost) return false;
    auto* entry = GetEntityData(id);
    if (entry && entry->level >= GameConfig::EntityMaxLevel) {
        entry->level = GameConfig::EntityMaxLevel;
        return false;
    }
    SetGold(SaturatingSubtract(Gold(), goldCost));
    if (entry) {
        ++entry->level;
    } else {
        // No entry means level 1, so the first upgrade lands on 2.
        save.PlayerData.upgrades.entityUpgrades.push_back({id, 2});
    }
    return true;
}

int SaveController::UnitLevelMax() const {
    const auto& list = save.PlayerData.upgrades.entityUpgrades;
    // With no upgrades every entity stands at level 1; max_element would also return end here,
    // which must not be dereferenced.
    if (list.empty()) return 1;
    return std::max_element(list.begin(), list.end(),
                            [](const auto& a, const auto& b) { return a.level < b.level; })
        ->level;
}

int SaveController::UnitLevelMaxCount() const {
    const auto& list = save.PlayerData.upgrades.entityUpgrades;
    return static_cast<int>(std::count_if(
        list.begin(), list.end(), [](const auto& e) { return e.level >= GameConfig::EntityMaxLevel; }));
}

std::vector<core::PlayerData::Adventure::Stage> SaveController::GetAdventureSlotsFromSelectedDifficulty(
    int selectedDifficultyId) const {
    // The ids lie in (last - 25, last]: difficulty 2 gives last = 50 and takes 26..50. The 64-bit
    // product keeps a large argument from overflowing.
    const std::int64_t last = std::int64_t{kStagesPerDifficulty} * selectedDifficultyId;
    std::vector<core::PlayerData::Adventure::Stage> slots;
    for (const auto& stage : save.PlayerData.adventure.stages)
        if (last - kStagesPerDifficulty < stage.id && stage.id <= last) slots.push_back(stage);
    return slots;
}

int SaveController::AdventureSelectedDifficulty() const {
    return std::clamp(save.PlayerData.adventure.selectedDifficultyId, 1, kMaxDifficulty);
}

void SaveController::SetAdventureSelectedDifficulty(int value) {
    // Only the upper bound is applied on the way in; the getter also raises values below 1.
    save.PlayerData.adventure.selectedDifficultyId = std::min(value, kMaxDifficulty);
}

void SaveController::AddAdventureVictory(int stageId, int starCount) {
    if (auto* stage = GetAdventureStageById(stageId)) {
        // A replay can raise the stars but never lower them, and it leaves the selected difficulty
        // alone.
        stage->starCount = std::max(stage->starCount, starCount);
    } else {
        save.PlayerData.adventure.stages.push_back({stageId, starCount});
        // A first victory moves the selection to the difficulty of the following stage: 24 / 25 +
        // 1 = 1 stays, 25 / 25 + 1 = 2 moves on, and stage 100 gives 5, which is capped at 4.
        SetAdventureSelectedDifficulty(stageId / kStagesPerDifficulty + 1);
    }
    // Counts every victory, replays included.
    AddToCounter(ELifetimeCounter::BattleVictoryCount, 1);
}

core::PlayerData::Adventure::Stage* SaveController::GetAdventureStageById(int id) {
    auto& list = save.PlayerData.adventure.stages;
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& s) { return s.id == id; });
    return it == list.end() ? nullptr : &*it;
}

// Takes the highest id, since the list is in order of first victory. No stages gives -1, where
// MaxAdventureStageId gives 0.
int SaveController::GetLastAdventureStageId() const {
    int last = -1;
    for (const auto& stage : save.PlayerData.adventure.stages)
        last = std::max(last, stage.id);
    return save.PlayerData.adventure.stages.empty() ? -1 : last;
}

int SaveController::MaxAdventureStageId() const {
    return save.PlayerData.adventure.stages.empty() ? 0 : GetLastAdventureStageId();
}

int SaveController::AdventureStarCount() const {
    int sum = 0;
    for (const auto& stage : save.PlayerData.adventure.stages)
        sum = SaturatingAdd(sum, stage.starCount);
    return sum;
}

bool SaveController::IsBoostSlotClaimed(int id) const {
    return LastNormalEvolveClaimedId() >= id;
}

bool SaveController::IsBoostSlotUnlocked(int id) const {
    // Widened first, so that id - 1 cannot overflow for the lowest int.
    return std::int64_t{LastNormalEvolveClaimedId()} >= std::int64_t{id} - 1;
}

bool SaveController::ClaimBoostSlot(int id, int gemCost, int boostId) {
    // Not claimed yet but unlocked leaves exactly one slot, the next: with 3 as the last claimed
    // id, only 4 passes.
    if (Gem() < gemCost || IsBoostSlotClaimed(id) || !IsBoostSlotUnlocked(id)) return false;
    SetGem(SaturatingSubtract(Gem(), gemCost));
    SetLastNormalEvolveClaimedId(id);
    AddBoost(boostId);
    return true;
}

void SaveController::AddBoost(int boostId) {
    save.PlayerData.evolve.boosts.push_back(boostId);
}

int SaveController::MaxEvolveBoostId() const {
    // This is the number of boosts added, repeats included, not the highest id among them.
    return static_cast<int>(save.PlayerData.evolve.boosts.size());
}

eng::UtcTime SaveController::BoostGoldStartDate() const {
    return DateOf(save.PlayerData.homeFeatures.boostGoldStartDate);
}

void SaveController::SetBoostGoldStartDate(eng::UtcTime value) {
    save.PlayerData.homeFeatures.boostGoldStartDate = eng::ToUnixSeconds(value);
}

eng::UtcTime SaveController::BoostAttackStartDate() const {
    return DateOf(save.PlayerData.homeFeatures.boostAttackStartDate);
}

void SaveController::SetBoostAttackStartDate(eng::UtcTime value) {
    save.PlayerData.homeFeatures.boostAttackStartDate = eng::ToUnixSeconds(value);
}

eng::UtcTime SaveController::BoostHealthStartDate() const {
    return DateOf(save.PlayerData.homeFeatures.boostHealthStartDate);
}

void SaveController::SetBoostHealthStartDate(eng::UtcTime value) {
    save.PlayerData.homeFeatures.boostHealthStartDate = eng::ToUnixSeconds(value);
}

// The session's date has priority, then the world's clock; the controller's own system clock
// serves when there is neither.
eng::UtcTime SaveController::GameClock() const {
    if (const auto* session = SessionManager::Instance()) return session->Date();
    if (const auto* clock = GetWorld().Find<eng::Clock>()) return clock->Now();
    return systemClock.Now();
}

bool SaveController::HasGoldBoost(eng::UtcTime now) const {
    return Active(save.PlayerData.homeFeatures.boostGoldStartDate, now);
}

bool SaveController::HasAttackBoost(eng::UtcTime now) const {
    return Active(save.PlayerData.homeFeatures.boostAttackStartDate, now);
}

bool SaveController::HasHealthBoost(eng::UtcTime now) const {
    return Active(save.PlayerData.homeFeatures.boostHealthStartDate, now);
}

eng::UtcTime SaveController::LuckyTicketAdsDate() const {
    return DateOf(save.PlayerData.homeFeatures.luckyWheelAdsDate);
}

void SaveController::SetLuckyTicketAdsDate(eng::UtcTime value) {
    save.PlayerData.homeFeatures.luckyWheelAdsDate = eng::ToUnixSeconds(value);
}

bool SaveController::IsDailyRewardClaimed(int id) const {
    const auto& list = save.PlayerData.dailyReward.claimRewardIdList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

void SaveController::AddClaimedDailyReward(int id) {
    if (!IsDailyRewardClaimed(id)) save.PlayerData.dailyReward.claimRewardIdList.push_back(id);
}

eng::UtcTime SaveController::DailyRewardShortDate() const {
    return DateOf(save.PlayerData.dailyReward.dailyRewardShortDate);
}

void SaveController::SetDailyRewardShortDate(eng::UtcTime value) {
    // Cuts the time of day in UTC, so 17:20 becomes 00:00 of the same day; floor rounds down for
    // times before 1970 as well.
    const auto midnight = std::chrono::floor<std::chrono::days>(value);
    save.PlayerData.dailyReward.dailyRewardShortDate = eng::ToUnixSeconds(eng::UtcTime(midnight));
}

core::PlayerData::HomeFeatures::Quest* SaveController::GetGlobalQuest(int id) {
    auto& list = save.PlayerData.homeFeatures.globalQuests;
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& q) { return q.id == id; });
    return it == list.end() ? nullptr : &*it;
}

void SaveController::UpgradeGlobalQuestLevel(int id, int additionalLevel) {
    if (auto* quest = GetGlobalQuest(id)) {
        quest->level = SaturatingAdd(quest->level, additionalLevel);
    } else {
        // A quest without an entry counts as level 1, so adding 2 levels stores level 3.
        save.PlayerData.homeFeatures.globalQuests.push_back({id, 0, SaturatingAdd(additionalLevel, 1)});
    }
}

void SaveController::OnCloudSaveFetched(const core::Save& cloudSave) {
    eng::Log::Info("SaveController received cloud save.");
    // Equal ids keep the local save: against a local 7, a cloud 7 is ignored and a cloud 8 is
    // taken.
    if (save.MetaData.saveId < cloudSave.MetaData.saveId) {
        eng::Log::Info("Apply cloud save done: " + std::to_string(cloudSave.MetaData.saveId));
        // Replaces everything, counters and play time included, and ends the validity of pointers
        // handed out earlier. The event follows, but nothing is written to the local store here.
        save = cloudSave;
        OnSaveTriggered.Invoke();
    } else {
        eng::Log::Info("Cloud save ignored: its saveId " + std::to_string(cloudSave.MetaData.saveId) +
                       " is not above the local " + std::to_string(save.MetaData.saveId));
    }
}

}  // namespace selvane::keldwyn::core
