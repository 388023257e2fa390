#include <gtest/gtest.h>

#include "OnScreenBattle.h"

#include <iostream>

#include "engine/render/DebugLines.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Stats/StatsManager.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/PlayerStructures/Crystal/CrystalController.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Session/GameAssets.h"

namespace {

namespace core = selvane::keldwyn::core;
using core::Team;

// Stage 2 offscreen, with its soldiers staged where the camera looks: a boss among human soldiers,
// an Orc with a shield bar, the Orc crystal cracking and falling, the Orc keep cracked, and the
// level's pool.
class BattleEffectsOnScreen : public e2e::OnScreenBattle {
protected:
    void SetUp() override {
        Open("Keldwyn effects", 1280, 720, nullptr, 2);
        if (IsSkipped()) return;
        Frames(20);
        ASSERT_TRUE(GameManager::Instance()->IsRunning());
    }

    void Look(glm::vec3 at, float zoom) {
        core::CameraController::Instance()->GoTo(at, zoom, 0, nullptr);
        Frames(3);
    }

    static core::HealthModule& Health(eng::Object& o) { return *o.Get<core::HealthModule>(); }

    // Rows of the battlefield between the top bar and the elixir bar, at 1280 x 720.
    static constexpr int kWorldTop = 60;
    static constexpr int kWorldBottom = 480;

    static bool AuraRed(glm::ivec3 c) { return c.r > 150 && c.g < 120 && c.b < 90 && c.r > c.g + 60; }
    static bool ShieldBlue(glm::ivec3 c) { return c.b > 150 && c.b > c.r + 30; }
    static bool ElixirPurple(glm::ivec3 c) { return c.r > 150 && c.b > 170 && c.g < 130; }
};

TEST_F(BattleEffectsOnScreen, BossAuraShieldAndFallingCrystalShow) {
    // A boss knight with three human soldiers around it, off the lane.
    const glm::vec3 arena{18, 0, -12};
    core::SoldierController& boss = Stage(3, Team::Orc, arena);
    boss.ActiveBossBoost();
    std::vector<core::SoldierController*> humans;
    for (const glm::vec3 offset : {glm::vec3(3, 0, 0), glm::vec3(-3, 0, 1), glm::vec3(0, 0, -3.5f)})
        humans.push_back(&Stage(2, Team::Human, arena + offset));
    Look(arena, 1.6f);
    Frames(50);
    const eng::Image& aura = Shot("boss-aura");
    EXPECT_GT(Count(aura, kWorldTop, kWorldBottom, AuraRed), 3000)
        << "the aura's glow on the ground around the boss";
    for (core::SoldierController* human : humans) {
        EXPECT_LT(Health(human->Owner()).CurrentValue(), Health(human->Owner()).MaxValue())
            << "the aura and the boss hurt them";
    }

    // An Orc spearman with one shield bar.
    const glm::vec3 post{-16, 0, -24};
    core::SoldierController& armoured = Stage(2, Team::Orc, post);
    armoured.Stats()->AddModifier(core::StatModifier(1, core::StatModType::Flat, core::StatType::Armor));
    Look(post, 2.2f);
    Frames(10);
    ASSERT_TRUE(Health(armoured.Owner()).HasShield());
    const eng::Image& shield = Shot("shielded-orc");
    EXPECT_GT(Count(shield, kWorldTop, kWorldBottom, ShieldBlue), 1500) << "the shield bubble";

    // The Orc crystal: cracked by hits, then falling in its explosion and its elixir.
    core::CrystalController* crystal = nullptr;
    for (auto* c : world.FindAll<core::CrystalController>())
        if (c->GetTeam() == Team::Orc) crystal = c;
    ASSERT_NE(crystal, nullptr);
    const glm::vec3 at = crystal->Owner().Position();
    // The confiner keeps the view inside the field: near its edge the crystal shows off-centre.
    Look(at, 1.15f);
    core::HealthModule& health = Health(crystal->Owner());
    const float max = health.MaxValue();
    for (int i = 0; i < 4; ++i) {
        health.TakeDamage(core::DamageData{max * 0.19f, 1, 0, true, {}},
                          core::DamageHitData{at + glm::vec3(0, 2, -1.2f), {0, 0, -1}});
        Frames(2);
    }
    Shot("crystal-cracked");
    const float elixirBefore = GameManager::Instance()->HumanPlayer()->PlayerElixirModule()->CurrentValue();
    health.TakeDamage(core::DamageData{max, 1, 0, true, {}});
    Frames(5);
    const eng::Image& falling = Shot("crystal-falling");
    EXPECT_GT(Count(falling, kWorldTop, kWorldBottom, ElixirPurple), 150)
        << "the elixir rising from the fallen crystal";
    EXPECT_GE(GameManager::Instance()->HumanPlayer()->PlayerElixirModule()->CurrentValue(),
              elixirBefore + 20);

    // The Orc keep, hit and cracked.
    core::Spawner* keep = nullptr;
    for (auto* s : world.FindAll<core::Spawner>())
        if (s->GetTeam() == Team::Orc) keep = s;
    ASSERT_NE(keep, nullptr);
    const glm::vec3 gate = keep->Owner().Position();
    Look(gate, 1.6f);
    core::HealthModule& walls = Health(keep->Owner());
    walls.TakeDamage(core::DamageData{walls.MaxValue() * 0.7f, 1, 0, true, {}},
                     core::DamageHitData{gate + glm::vec3(0, 2.5f, -1.8f), {0, 0, -1}});
    Frames(4);
    Shot("spawner-cracked");

    // The level's pool in its summer water.
    Look({14, 0, 6}, 0.8f);
    const eng::Image& pool = Shot("summer-pool");
    EXPECT_GT(Count(pool, kWorldTop, kWorldBottom, [](glm::ivec3 c) { return c.b > 150 && c.b > c.g + 40; }),
              5000);

    // The development view: each walking soldier's line to the end of its path, in magenta.
    eng::DebugLines::Of(world).SetVisible(true);
    GameManager::Instance()->HumanPlayer()->ForceSummonSoldier(1);
    Frames(15);
    GameManager::Instance()->HumanPlayer()->ForceSummonSoldier(2);
    Frames(30);
    const glm::vec3 base = GameManager::Instance()->HumanPlayer()->GetSoldiers().front()->Owner().Position();
    Look(base, 1.2f);
    ASSERT_FALSE(eng::DebugLines::Of(world).Lines().empty());
    const eng::Image& lines = Shot("dev-path-lines");
    EXPECT_GT(Count(lines, kWorldTop, kWorldBottom,
                    [](glm::ivec3 c) { return c.r > 200 && c.b > 200 && c.g < 60; }),
              100)
        << "magenta path lines";
    std::cout << "Screenshots in " << out << "\n";
}

}  // namespace
