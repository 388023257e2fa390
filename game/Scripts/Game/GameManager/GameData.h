#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/GameData/Boosts/BoostSO.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/GameManager/RewardData.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The hand-over from the menus to a battle, filled once by InitGameData before the battle scene
// loads and kept for the whole run.
class GameData : public SceneSingleton<GameData> {
public:
    struct UnitData {
        int unitId = 0;
        int level = 0;
    };

    struct TeamData {
        std::optional<std::vector<UnitData>> units;
        std::optional<std::vector<std::shared_ptr<const BoostSO>>> boostSOList;

        // The level of the first unit entry with that id; 0 when none matches or the list is absent.
        int LevelOf(int unitId) const;
    };

    int LevelId = 0;
    int StageIndex = 0;
    // What a victory in this stage pays, before any boost of the battle.
    std::vector<RewardData> Rewards;
    TeamData BluePlayerData;
    TeamData RedPlayerData;
    std::vector<RewardData> AfterGameSessionRewards;
    // The rewards of the battle under way: a copy of Rewards that the battle's boosts raise, so that
    // a restarted battle starts again from the stage's own amounts.
    std::vector<RewardData> BattleRewards;

    void InitGameData(int stageId, int levelId, bool hasGoldBoost, bool hasAttackBoost, bool hasHealthBoost);
    // The level a stage is played on: (stage - 1) mod 25 + 1, so every 25 stages reuse the levels;
    // stage 0, the tutorial battle, has level 0.
    static int LevelIdOfStage(int stageId);
    // Called by the battle at its start: BattleRewards becomes a fresh copy of Rewards.
    std::vector<RewardData>& StartBattleRewards();

    // Orc: RedPlayerData; Human: BluePlayerData; any other team: both lists absent.
    TeamData GetTeamData(Team team) const;
    static std::vector<RewardData> GetStageRewards(int stageId, bool hasGoldBoost);
    // The victory gold of the player's last won stage, without any benediction.
    static int GetGoldRewardFromCurrentStage();

private:
    static TeamData PlayerTeamData(bool hasAttackBoost, bool hasHealthBoost);
    static TeamData OrcTeamData(int stageIndex);
};

}  // namespace selvane::keldwyn::core
