/*
 * Drives a stage 2 battle by calling towers and construction points directly, with no mouse input,
 * and judges it by tower states, match counters and the red or blue pixels in screenshots. The
 * steps build on each other: the Orc towers fall, three player towers go up, and the first in the
 * player's list is upgraded. Frames advance a thirtieth of a second each, so frame counts serve as
 * waiting times.
 */
#include <gtest/gtest.h>

#include "OnScreenBattle.h"

#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/GameAssets.h"

namespace {

namespace core = selvane::keldwyn::core;
using Phase = core::TowerStateController::EState;

// Level 2 on screen: the Orc towers that stand from the start, their fall, and the player's towers
// from ghost to construction, the fight and an upgrade, each driven through the towers' own contracts.
class TowersOnScreen : public e2e::OnScreenBattle {
protected:
    // The lessons count as learnt by default here, so none pauses the match while the test waits
    // out its frames.
    void SetUp() override { Open("Keldwyn towers", 1280, 720, nullptr, 2); }

    GameManager& Match() { return *GameManager::Instance(); }
    // Steps nine frames in all, four of them inside LookCloseAt, so the match moves on by 0.3 s.
    void LookAt(glm::vec3 at) {
        LookCloseAt(at);
        Frames(5);
    }
    core::ConstructionPoint* Point(int index) {
        eng::Object* object = world.FindObject("BuildingPoint" + std::to_string(index));
        return object ? object->Get<core::ConstructionPoint>() : nullptr;
    }
    const core::TowerSO& Base(int id) { return *core::GameAssets::Instance()->GetTowerById(id)->towerSO; }

    // Red must be over twice each other channel: (150, 60, 60) passes, while a grey (150, 150,
    // 150) fails.
    static bool Reddish(glm::ivec3 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
    static bool Bluish(glm::ivec3 c) { return c.b > 90 && c.b > 2 * c.r && c.b > c.g + 30; }
};

TEST_F(TowersOnScreen, OrcTowersStandReadyAndFallIntoRuinsAndThePlayerBuildsAndUpgrades) {
    Frames(20);
    ASSERT_EQ(Match().CurrentState(), GameManager::EState::Running);
    // A copy, so the later loops go over the same two towers after they have fallen.
    const auto orcTowers = Match().OrcPlayer()->GetAllTowers();
    ASSERT_EQ(orcTowers.size(), 2u);
    for (const auto& tower : orcTowers)
        EXPECT_EQ(tower->CurrentState(), Phase::Normal);
    EXPECT_EQ(Match().GameMetadataManager()->OrcTowerCount, 2);

    LookAt({0, 0, 26});
    const int standing = Count(Shot("towers-orc-ready"), Reddish);
    EXPECT_GT(standing, 8000) << "two red towers by the Orc keep";

    auto* elixir = Match().HumanPlayer()->PlayerElixirModule();
    const float before = elixir->CurrentValue();
    for (const auto& tower : orcTowers)
        tower->NormalState()->Get<core::HealthModule>()->TakeDamage({1e6f, 1, 0, true, {}});
    Frames(10);
    for (const auto& tower : orcTowers)
        EXPECT_EQ(tower->CurrentState(), Phase::Destroyed);
    EXPECT_EQ(Match().GameMetadataManager()->OrcTowerLost, 2);
    EXPECT_GT(elixir->CurrentValue() - before, 39);
    Frames(30);
    // The camera has not moved since the first shot, so the counts compare: from 9000 red pixels,
    // fewer than 4500 may remain.
    EXPECT_LT(Count(Shot("towers-orc-ruins"), Reddish), standing / 2) << "the ruins are stone, not red";

    // The ghost of the chosen tower with its reach, then its construction.
    elixir->SetCurrentValue(999);
    core::ConstructionPoint* point = Point(3);
    ASSERT_NE(point, nullptr);
    LookAt(point->Owner().Position() + glm::vec3(-8, 0, 4));
    point->Focus();
    point->ActiveUpgrade(Base(100));
    Frames(15);
    Shot("towers-ghost");
    ASSERT_TRUE(point->ValidUpgrade(Base(100)));
    for (const auto& [index, id] : {std::pair{2, 103}, std::pair{4, 101}})
        ASSERT_TRUE(Point(index)->ValidUpgrade(Base(id)));
    LookAt({0, 0, -18});
    Frames(170);
    Shot("towers-construction");
    // With the 170 frames before and the one Shot steps, construction gets 391 frames, about 13 s.
    Frames(220);
    const auto& mine = Match().HumanPlayer()->GetAllTowers();
    ASSERT_EQ(mine.size(), 3u);
    for (const auto& tower : mine)
        EXPECT_EQ(tower->CurrentState(), Phase::Normal);
    EXPECT_GT(Count(Shot("towers-built"), Bluish), 8000);

    // The upgrade preview shows the reach the branch adds; confirming rebuilds the tower.
    core::TowerStateController& archers = *mine.front();
    // Kept apart: the replaced tower and its upgrade list are gone at the end of the frame.
    const std::shared_ptr<const core::TowerSO> branch = archers.towerUpgradeList.front().towerSO;
    archers.NormalState()->Focus();
    archers.NormalState()->ActiveUpgrade(*branch);
    Frames(15);
    Shot("towers-upgrade-preview");
    ASSERT_TRUE(archers.NormalState()->ValidUpgrade(*branch));
    Frames(400);
    // Looked up afresh because `archers` refers to the replaced tower; the upgrade is expected
    // last in the list.
    EXPECT_EQ(Match().HumanPlayer()->GetAllTowers().back()->UnitSO()->id, branch->id);
    Shot("towers-upgraded");
}

}  // namespace
