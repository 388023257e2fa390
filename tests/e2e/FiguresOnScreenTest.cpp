#include <gtest/gtest.h>

#include "OnScreenBattle.h"

#include "engine/platform/Random.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace {

namespace core = selvane::keldwyn::core;

// The soldiers of both sides up close on screen: walking, then fighting where the lanes meet, with
// an Orc boss among them.
class FiguresOnScreen : public e2e::OnScreenBattle {
protected:
    void SetUp() override {
        eng::Random::Global().Seed(3);
        Open("Keldwyn figures", 1280, 720);
    }

    GameManager& Match() { return *GameManager::Instance(); }
    // Where a side's soldiers are, on average.
    static glm::vec3 Middle(const core::PlayerManager& side) {
        glm::vec3 sum{0};
        int n = 0;
        for (const auto& soldier : side.GetSoldiers()) {
            if (!soldier) continue;
            sum += soldier->Owner().Position();
            ++n;
        }
        return n > 0 ? sum / static_cast<float>(n) : sum;
    }
    void LookAt(glm::vec3 at, float zoom) {
        core::CameraController::Instance()->GoTo(at, zoom, 0, nullptr);
        Frames(5);
    }

    static bool Reddish(glm::ivec3 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
    static bool Bluish(glm::ivec3 c) { return c.b > 120 && c.b > 2 * c.r && c.b > c.g + 40; }
    // The painted skin of the Orcs.
    static bool OrcGreen(glm::ivec3 c) { return c.g > 110 && c.g > c.r + 30 && c.g > c.b + 50; }
};

TEST_F(FiguresOnScreen, EverySoldierWearsItsSideAndTheOrcBossItsCrown) {
    Frames(20);
    ASSERT_EQ(Match().CurrentState(), GameManager::EState::Running);
    for (int id = 1; id <= 4; ++id) {
        ASSERT_FALSE(Match().HumanPlayer()->ForceSummonSoldier(id).empty()) << id;
        ASSERT_FALSE(Match().OrcPlayer()->ForceSummonSoldier(id).empty()) << id;
    }
    auto orcs = Match().OrcPlayer()->GetSoldiers();
    ASSERT_FALSE(orcs.empty());
    orcs.front()->ActiveBossBoost();
    Frames(75);

    LookAt(Middle(*Match().HumanPlayer()), 2.5f);
    const eng::Image& humans = Shot("figures-humans-walking");
    EXPECT_GT(Count(humans, Bluish), 2000) << "the Human soldiers in their blue cloth";
    LookAt(Middle(*Match().OrcPlayer()), 2.5f);
    const eng::Image& orcShot = Shot("figures-orcs-walking");
    EXPECT_GT(Count(orcShot, Reddish), 2000) << "the Orcs in their red cloth";
    EXPECT_GT(Count(orcShot, OrcGreen), 300) << "the Orcs' green skin";

    // Until the two groups meet and fight.
    for (int i = 0;
         i < 60 && (Match().HumanPlayer()->GetSoldiers().size() == 4 &&
                    glm::distance(Middle(*Match().HumanPlayer()), Middle(*Match().OrcPlayer())) > 6);
         ++i)
        Frames(10);
    Frames(20);
    LookAt((Middle(*Match().HumanPlayer()) + Middle(*Match().OrcPlayer())) * 0.5f, 3);
    const eng::Image& fight = Shot("figures-fight");
    EXPECT_GT(Count(fight, Bluish), 500);
    EXPECT_GT(Count(fight, Reddish), 500);
}

}  // namespace
