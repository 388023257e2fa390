#include <gtest/gtest.h>

#if KELDWYN_DEVELOPMENT

#include <memory>
#include <optional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Debug/ClickToHit.h"
#include "game/Scripts/Debug/CloseTargetColliderDebug.h"
#include "game/Scripts/Debug/DebugVibration.h"
#include "game/Scripts/Debug/FPSDisplay.h"
#include "game/Scripts/Debug/StatsCanvasDebug.h"
#include "game/Scripts/Game/Entities/Interfaces/IStats.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "tests/game/save/SaveWorld.h"

namespace {

namespace core = selvane::keldwyn::core;

TEST(FPSDisplay, ConvergesOnTheSteadyFrameRateFromAboveAtFirst) {
    eng::World world;
    eng::Object& o = world.Create("FPS");
    auto& fps = o.Add<core::FPSDisplay>();
    fps.fpsText = &o.Add<eng::ui::Text>();
    world.Step(1.0f / 30);
    // A first step of 1/30 s that reads 300 means the smoothed time moved a tenth of the way from
    // 0: 1/30 × 0.1 = 1/300 s.
    EXPECT_EQ(fps.fpsText->text, "300 FPS") << "the smoothed time starts at 0";
    // With a tenth of the gap closed per step, what is left of the first error after 200 steps is
    // far too small to change the rounded number.
    for (int i = 0; i < 200; ++i)
        world.Step(1.0f / 30);
    EXPECT_EQ(fps.fpsText->text, "30 FPS");
}

TEST(DebugVibration, TheFirstButtonStartsAFreshSaveWithTenThousandOfEachCurrency) {
    core::testing::SaveWorld run;
    auto& haptics = run.world.Provide(std::make_unique<eng::Haptics>());
    core::SaveController& saves = run.AddController();
    // Leaves gold, tickets and a won stage behind, so the checks can tell a fresh save from one
    // that merely had its currencies raised.
    saves.SetGold(55);
    saves.SetLuckyTicket(3);
    saves.AddAdventureVictory(4, 2);
    auto& panel = run.world.Create("DebugPanel").Add<core::DebugVibration>();
    panel.Play1();
    EXPECT_EQ(saves.Gold(), 10000);
    EXPECT_EQ(saves.Gem(), 10000);
    EXPECT_EQ(saves.LuckyTicket(), 0);
    EXPECT_EQ(saves.GetAdventureStageById(4), nullptr);
    // Reads the save back from storage, which proves that Play1 wrote it and did not only change
    // the controller's copy.
    const core::Save stored = core::SaveManager::LoadGame(run.Storage());
    EXPECT_EQ(stored.PlayerData.inventory.gold, 10000);
    EXPECT_EQ(stored.PlayerData.inventory.gem, 10000);
    panel.Play2();
    panel.Play3();
    // Play1 plays a haptic besides resetting the save, so the three calls leave three presets in
    // the order of the calls.
    EXPECT_EQ(haptics.Played(),
              (std::vector<eng::HapticPreset>{eng::HapticPreset::HeavyImpact, eng::HapticPreset::SoftImpact,
                                              eng::HapticPreset::LightImpact}));
}

// Health and damage are the two values the overlay prints. One is whole and one has a fraction,
// which shows that 240 is written without decimals and 12.5 keeps its own.
class FixedStats : public eng::Component, public core::IStats {
public:
    float GetDamage() const override { return 12.5f; }
    float GetHealth() const override { return 240; }
    int GetArmor() const override { return 0; }
    float GetAttackSpeed() const override { return 1; }
    float GetCritChance() const override { return 0; }
    float GetCritDamage() const override { return 1; }
    float GetMinRange() const override { return 0; }
    float GetMaxRange() const override { return 1; }
    float GetDetectionRange() const override { return 1; }
};

TEST(StatsCanvasDebug, ShowsTheParentEntitysHealthAndDamage) {
    eng::World world;
    eng::Object& entity = world.Create("Entity");
    entity.Add<FixedStats>();
    // The label is a child of the entity and has no stats itself, so the overlay has to look
    // upwards for them.
    eng::Object& label = world.Create("Stats", &entity);
    auto& stats = label.Add<core::StatsCanvasDebug>();
    stats.text = &label.Add<eng::ui::Text>();
    world.Step(0.02f);
    EXPECT_EQ(stats.text->text, "H: 240\nD: 12.5");
}

// Records the last damage it was dealt and raises none of its events. An empty taken means it was
// not hit; a second hit would overwrite the first.
class Target : public eng::Component, public core::IDamageable {
public:
    core::HitEvent& OnHit() override { return hit; }
    eng::Event<int>& OnHeal() override { return heal; }
    eng::Event<>& OnDeath() override { return death; }
    void TakeDamage(const core::DamageData& d, std::optional<core::DamageHitData> h) override {
        taken = d;
        hadHitData = h.has_value();
    }
    void Heal(int, eng::Object*) override {}
    int GetCurrentHealth() const override { return 1; }
    int GetMaxHealth() const override { return 1; }
    float GetNormalizedValue() const override { return 1; }
    bool IsAlive() const override { return true; }

    std::optional<core::DamageData> taken;
    bool hadHitData = false;

private:
    core::HitEvent hit;
    eng::Event<int> heal;
    eng::Event<> death;
};

// A camera straight above the origin: the screen's centre looks at (0, 0, 0).
class Probes : public ::testing::Test {
protected:
    void SetUp() override {
        eng::InstallPhysics(world);
        auto display = std::make_unique<eng::Display>();
        display->width = 1920;
        display->height = 1080;
        world.Provide(std::move(display));
        eng::Object& cam = world.Create("Camera");
        cam.SetTag("MainCamera");
        cam.SetPosition({0, 50, 0});
        // A quarter turn about the x axis takes the forward direction from +z to -y, that is,
        // straight down.
        cam.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        cam.Add<eng::Camera>().orthographicSize = 8;
    }
    // The box is one unit wide and centred on its position, so its faces lie half a unit away: a
    // box at x = 3 has its near face at 2.5.
    eng::Object& Box(glm::vec3 at, int layer) {
        eng::Object& o = world.Create("Box");
        o.SetPosition(at);
        o.SetLayer(layer);
        o.Add<eng::BoxCollider>().size = {1, 1, 1};
        return o;
    }
    eng::World world;
};

TEST_F(Probes, ATapDealsTheProbesDamageToTheDamageableUnderIt) {
    Target& target = Box({0, 0, 0}, 0).Add<Target>();
    // Stands six units to the side of the tapped point, to show that the tap hits what is under it
    // and not every damageable.
    Target& away = Box({6, 0, 0}, 0).Add<Target>();
    auto& probe = world.Create("Probe").Add<core::ClickToHit>();
    probe.damage = 77;
    // Half of 1920 by 1080, so the ray goes down through the origin, where the target stands.
    probe.CreateRaycast({960, 540});
    ASSERT_TRUE(target.taken.has_value());
    EXPECT_FLOAT_EQ(target.taken->Damage, 77);
    EXPECT_FLOAT_EQ(target.taken->CriticalChance, 0);
    EXPECT_FALSE(target.hadHitData);
    EXPECT_FALSE(away.taken.has_value());
    probe.CreateRaycast({100, 100});  // nothing there
}

TEST_F(Probes, ColliderProbeMarksTheNearColliderHitsOfItsLayerAndDrawsOnlyInTheDevelopmentView) {
    constexpr int kLayer = 8;
    Box({3, 0, 0}, kLayer);
    Box({0, 0, -3}, kLayer);
    // Its near face is at 3.5, close enough to be marked, so only the layer can keep it out.
    Box({0, 0, 4}, kLayer + 1);  // another layer
    Box({9, 0, 0}, kLayer);      // too far
    eng::Object& o = world.Create("Probe");
    auto& probe = o.Add<core::CloseTargetColliderDebug>();
    probe.layer = eng::LayerMask::Of(kLayer);
    world.Step(0.02f);
    // Two of the four boxes pass both the layer and the distance test, and their marks come in the
    // order the boxes were created.
    ASSERT_EQ(probe.Lines().size(), 2u);
    EXPECT_NEAR(probe.Lines()[0].from.x, 2.5f, 1e-3f) << "the near face of the box";
    EXPECT_NEAR(probe.Lines()[0].to.y - probe.Lines()[0].from.y, 20, 1e-4f);
    EXPECT_NEAR(probe.Lines()[1].from.z, -2.5f, 1e-3f);
    EXPECT_TRUE(o.GetAllInChildren<eng::LineRenderer>().empty()) << "nothing drawn in the game's view";

    probe.showInView = true;
    // The switch is read during a step, so the lines appear, and later go, only after the world
    // has moved on by one.
    world.Step(0.02f);
    EXPECT_EQ(o.GetAllInChildren<eng::LineRenderer>().size(), 5u)
        << "two marks and the sphere's three circles";
    probe.showInView = false;
    world.Step(0.02f);
    EXPECT_TRUE(o.GetAllInChildren<eng::LineRenderer>().empty());
}

}  // namespace

#endif
