/*
 * Builds everything a battle needs to know about its two sides and its pay. InitGameData derives
 * both teams and the stage rewards from the stage number, the player's save and the data
 * catalogue. The player's units take their levels from the save, while the Orc units share one
 * level that grows with the stage. Later reads such as GetTeamData and StartBattleRewards only
 * copy what was stored, so a level or boost saved afterwards shows up only after another
 * InitGameData.
 */
#include "game/Scripts/Game/GameManager/GameData.h"

#include <algorithm>
#include <string>

#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::core {
namespace {

// These are catalogue ids resolved through GetBoostById; an id the catalogue lacks adds no boost.
constexpr int kOrcStageBoostId = 9;
constexpr int kAttackBenedictionId = 101;
constexpr int kHealthBenedictionId = 102;
constexpr double kGoldBenediction = 0.2;

}  // namespace

void GameData::InitGameData(int stageId, int levelId, bool hasGoldBoost, bool hasAttackBoost,
                            bool hasHealthBoost) {
    LevelId = levelId;
    StageIndex = stageId;
    BluePlayerData = PlayerTeamData(hasAttackBoost, hasHealthBoost);
    RedPlayerData = OrcTeamData(StageIndex);
    Rewards = GetStageRewards(StageIndex, hasGoldBoost);
    // Copied after Rewards is filled, so the battle amounts are valid even before
    // StartBattleRewards is called.
    BattleRewards = Rewards;
}

int GameData::LevelIdOfStage(int stageId) {
    constexpr int kLevelCount = 25;
    // Shifting by one keeps the result in 1..25: stage 25 gives 24 % 25 + 1 = 25, and stage 26
    // gives 0 + 1 = 1. Negative stages give 0, like stage 0.
    return stageId <= 0 ? 0 : (stageId - 1) % kLevelCount + 1;
}

std::vector<RewardData>& GameData::StartBattleRewards() {
    BattleRewards = Rewards;
    // The caller gets the member itself, so raising an amount through this reference changes the
    // battle's pay and leaves Rewards untouched.
    return BattleRewards;
}

int GameData::TeamData::LevelOf(int unitId) const {
    if (!units) return 0;
    for (const UnitData& unit : *units)
        if (unit.unitId == unitId) return unit.level;
    return 0;
}

GameData::TeamData GameData::GetTeamData(Team team) const {
    switch (team) {
        case Team::Orc:
            return RedPlayerData;
        case Team::Human:
            return BluePlayerData;
        default:
            return {};
    }
}

std::vector<RewardData> GameData::GetStageRewards(int stageId, bool hasGoldBoost) {
    int gold = GameConfig::GetGoldAmountFromStageId(stageId);
    // The bonus is a fifth of the gold with the fraction cut off: 57 gives 11.4, so 11 is added
    // and the reward is 68. The sum saturates instead of overflowing.
    if (hasGoldBoost) gold = SaturatingAdd(gold, TruncToInt(gold * kGoldBenediction));
    return {RewardData{RewardType::Gold, gold}};
}

int GameData::GetGoldRewardFromCurrentStage() {
    const SaveController* saves = SaveController::Instance();
    return GameConfig::GetGoldAmountFromStageId(saves ? saves->GetLastAdventureStageId() : -1);
}

GameData::TeamData GameData::PlayerTeamData(bool hasAttackBoost, bool hasHealthBoost) {
    // Both lists start present but empty, so the early return below still gives a team whose lists
    // can be read, unlike the absent lists of GetTeamData's default case.
    TeamData team{std::vector<UnitData>{}, std::vector<std::shared_ptr<const BoostSO>>{}};
    SaveController* saves = SaveController::Instance();
    const SODatabase* database = SODatabase::Instance();
    if (!saves || !database) {
        eng::Log::Error("GameData: the player's team needs the save controller and the data catalogue");
        return team;
    }
    for (const auto& unit : database->soldierSOList)
        team.units->push_back({unit->id, saves->GetEntityLevel(unit->id)});
    for (const auto& tower : database->towerSOList)
        team.units->push_back({tower->id, saves->GetEntityLevel(tower->id)});
    // Saved boosts the catalogue does not know are skipped without a message.
    for (const int id : saves->GetBoosts())
        if (auto boost = database->GetBoostById(id)) team.boostSOList->push_back(std::move(boost));
    if (hasAttackBoost) {
        if (auto boost = database->GetBoostById(kAttackBenedictionId)) {
            team.boostSOList->push_back(std::move(boost));
            eng::Log::Info("Attack boost on");
        }
    }
    if (hasHealthBoost) {
        if (auto boost = database->GetBoostById(kHealthBenedictionId)) {
            team.boostSOList->push_back(std::move(boost));
            eng::Log::Info("Health boost on");
        }
    }
    return team;
}

GameData::TeamData GameData::OrcTeamData(int stageIndex) {
    TeamData team{std::vector<UnitData>{}, std::vector<std::shared_ptr<const BoostSO>>{}};
    const SODatabase* database = SODatabase::Instance();
    if (!database) {
        eng::Log::Error("GameData: the Orc team needs the data catalogue");
        return team;
    }
    // The level rises by one every two stages through integer division: stage 1 gives 1, stage 2
    // gives 2 and stage 7 gives 4. The lower bound of 1 matters only for negative stages.
    const int level = std::max(1, stageIndex / 2 + 1);
    for (const auto& unit : database->soldierSOList)
        team.units->push_back({unit->id, level});
    for (const auto& tower : database->towerSOList)
        team.units->push_back({tower->id, level});
    if (stageIndex > 9) {
        if (auto boost = database->GetBoostById(kOrcStageBoostId)) {
            // The boost is listed once per full ten stages, so stage 10 has one entry and stage 25
            // has two. The entries share one boost object.
            team.boostSOList->assign(static_cast<std::size_t>(stageIndex / 10), boost);
        } else {
            eng::Log::Error("GameData: boost " + std::to_string(kOrcStageBoostId) +
                            " is not in the catalogue; the Orc side of stage " + std::to_string(stageIndex) +
                            " plays without it");
        }
    }
    return team;
}

}  // namespace selvane::keldwyn::core
