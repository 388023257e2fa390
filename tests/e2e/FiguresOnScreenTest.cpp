#include <gtest/gtest.h>

#include "OnScreenBattle.h"

#include "engine/platform/Random.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/GameAssets.h"

namespace {

namespace core = selvane::keldwyn::core;

// The soldiers of both sides up close on screen.
class FiguresOnScreen : public e2e::OnScreenBattle {
protected:
    void SetUp() override {
        eng::Random::Global().Seed(3);
        Open("Keldwyn figures", 1280, 720);
    }

    GameManager& Match() { return *GameManager::Instance(); }
    void LookAt(glm::vec3 at, float zoom) {
        core::CameraController::Instance()->GoTo(at, zoom, 0, nullptr);
        Frames(5);
    }

    static bool Reddish(glm::ivec3 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
    static bool Bluish(glm::ivec3 c) { return c.b > 120 && c.b > 2 * c.r && c.b > c.g + 40; }
    // The painted skin of the Orcs.
    static bool OrcGreen(glm::ivec3 c) { return c.g > 110 && c.g > c.r + 30 && c.g > c.b + 50; }
    static bool Golden(glm::ivec3 c) { return c.r > 180 && c.g > 130 && c.b < 90 && c.r > c.g; }
};

// Every kind of soldier of both sides in two rows beside the lane, facing the camera, then
// turning to fight each other; the first Orc is a boss.
TEST_F(FiguresOnScreen, EverySoldierWearsItsSideAndTheOrcBossItsCrown) {
    Frames(20);
    ASSERT_EQ(Match().CurrentState(), GameManager::EState::Running);
    const auto* assets = core::GameAssets::Instance();
    ASSERT_EQ(assets->soldierList.size(), 4u);
    ASSERT_EQ(assets->orcList.size(), 4u);
    const glm::quat facingCamera = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    std::vector<core::SoldierController*> orcs;
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = 5 + 2.4f * static_cast<float>(i);
        eng::Object& human = world.Instantiate(*assets->soldierList[i].pf, nullptr, {x, 0, 0}, facingCamera);
        human.Get<core::SoldierController>()->Init(core::Team::Human, nullptr);
        eng::Object& orc = world.Instantiate(*assets->orcList[i].pf, nullptr, {x, 0, 5.5f}, facingCamera);
        orcs.push_back(orc.Get<core::SoldierController>());
        orcs.back()->Init(core::Team::Orc, nullptr);
    }
    orcs.front()->ActiveBossBoost();
    LookAt({8.6f, 0, 1.5f}, 1.8f);
    const eng::Image& rows = Shot("figures-rows");
    EXPECT_GT(Count(rows, Bluish), 2000) << "the Human soldiers in their blue cloth";
    EXPECT_GT(Count(rows, Reddish), 2000) << "the Orcs in their red cloth";
    EXPECT_GT(Count(rows, OrcGreen), 300) << "the Orcs' green skin";
    EXPECT_GT(Count(rows, Golden), 100) << "the boss's crown";

    // They turn to face each other and fight: blows and shots in the middle of their swings.
    Seconds(1.2f);
    Shot("figures-fight");
    Seconds(0.5f);
    const eng::Image& fight = Shot("figures-fight-later");
    EXPECT_GT(Count(fight, Bluish), 1000);
    EXPECT_GT(Count(fight, Reddish), 1000);
}

}  // namespace
