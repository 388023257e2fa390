/*
 * Checks that adding rewards changes the balances held in memory, sums entries of the same type
 * and leaves the stored preferences untouched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Scripts/Utils/Utils.h"
#include "tests/game/save/SaveWorld.h"

namespace selvane::keldwyn::core {
namespace {

TEST(UtilsRewards, RewardsGoIntoTheSaveWithoutSaving) {
    testing::SaveWorld env;
    SaveController& saves = env.AddController();
    saves.SetGold(100);
    const std::vector<RewardData> rewards = {{RewardType::Gold, 50},
                                             {RewardType::Gem, 0},
                                             {RewardType::LuckyTicket, 2},
                                             {RewardType::Gold, -30},
                                             {static_cast<RewardType>(7), 1000}};
    // Gold runs 100 + 50 - 30 = 120. The entry cast from 7 must reach none of the balances read
    // below, so its 1000 would show at once.
    Utils::AddRewardsToSave(rewards);
    EXPECT_EQ(saves.Gold(), 120);
    EXPECT_EQ(saves.Gem(), 0);
    EXPECT_EQ(saves.LuckyTicket(), 2);
    Utils::AddRewardToSave({RewardType::Gem, -4});
    EXPECT_EQ(saves.Gem(), -4) << "nothing is clamped";
    EXPECT_FALSE(env.preferences.HasKey(SaveManager::SaveKey));
}

}  // namespace
}  // namespace selvane::keldwyn::core
