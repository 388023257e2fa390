/*
 * Checks the widgets that give the player feedback in a battle or a menu: boss and shield bars,
 * the wave slider, wave banners, damage numbers, billboards, press-and-hold and rising tiles. The
 * boss bar and banner tests run a real battle with short waves and read the widgets made from
 * templates. The damage-number tests raise the static hit event directly and need no battle. The
 * others step a small world by fixed amounts, so times and heights can be worked out exactly. The
 * widgets belong to the world and may vanish in a step, so the tests look them up again after
 * stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/loc/Localization.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBar.h"
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBarManager.h"
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBarShield.h"
#include "game/Scripts/Canvas/GameScene/Game/GameMessage.h"
#include "game/Scripts/Canvas/GameScene/Game/GameMessageManager.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AutoTileHeight.h"
#include "game/Scripts/Canvas/Utils/FrameHolding.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/WorldCanvas/Billboard.h"
#include "game/Scripts/Game/WorldCanvas/GameWorldCanvasManager.h"
#include "game/Scripts/Game/WorldCanvas/WorldCanvasMessage.h"
#include "tests/game/sides/SidesFixture.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using sides_test::Team;

// A bar of the health-slider kind with its two fills.
template <class Bar>
Bar& WithFills(eng::Object& root) {
    // The health bar and the shield bar have the same two slider fields, so one helper serves the
    // templates of both.
    auto& bar = root.Add<Bar>();
    bar.fill = &root.GetWorld().Create("Fill", &root).Add<eng::ui::Slider>();
    bar.whiteFill = &root.GetWorld().Create("Trail", &root).Add<eng::ui::Slider>();
    return bar;
}

class BossBars : public sides_test::Battle {
protected:
    void SetUp() override {
        eng::TweenManager::Install(world);
        AddSpawner(Team::Human);
        AddSpawner(Team::Orc, {0, 0, 100});
        // The short lead-in and the ten-second waves are what the slider test counts with.
        waveSO->startingDuration = 0.1f;
        waveSO->waveDuration = 10;
        // A boss with two shield layers, and a second wave that keeps the match going.
        waveSO->waves.push_back({{core::WaveCharacter{core::ESoliderType::Knight, 1, true, false, 2}}, 0.1f});
        waveSO->waves.push_back({{core::WaveCharacter{core::ESoliderType::Archer, 1, false, false, 0}}, 1});
        eng::World::Batch batch(world);
        eng::Object& root = world.Create("BossBars");
        bars = &root.Add<ui::BossHealthBarManager>();
        bars->waveSlider = &world.Create("WaveSlider", &root).Add<eng::ui::Slider>();
        // One template sits inside the other: each health bar that is made gets its own shield
        // parent and its own shield template to fill it from.
        bars->pfHealthBar = eng::MakeTemplate("BossHealthBar", [](eng::Object& bar) {
            auto& health = WithFills<ui::BossHealthBar>(bar);
            health.shieldParent = &bar.GetWorld().Create("Shields", &bar);
            health.pfShield = eng::MakeTemplate(
                "Shield", [](eng::Object& shield) { WithFills<ui::BossHealthBarShield>(shield); });
        });
    }

    // Returns the shield bars in child order, which puts the top layer first. A destroyed bar can
    // still be among the children for a while, so those on their way out are skipped. Fetch the
    // list again after damage, as old pointers may have gone.
    std::vector<ui::BossHealthBarShield*> Shields(ui::BossHealthBar& bar) {
        std::vector<ui::BossHealthBarShield*> out;
        for (eng::Object* child : bar.shieldParent->Children())
            if (!child->IsDestroying()) out.push_back(child->Get<ui::BossHealthBarShield>());
        return out;
    }

    ui::BossHealthBarManager* bars = nullptr;
};

TEST_F(BossBars, ABossGetsAHealthBarAndOneShieldBarPerLayerTopFirst) {
    ToRunning();
    Seconds(0.5f);
    const auto boss = orc->GetSoldiers();
    ASSERT_EQ(boss.size(), 1u);
    core::HealthModule& health = *boss.front()->Get<core::HealthModule>();
    // The last element of the stack is the top layer, the one that takes damage first, and it
    // matches the first shield bar.
    ASSERT_EQ(health.ArmorSystemStack().size(), 2u);
    const auto created = bars->Owner().GetAllInChildren<ui::BossHealthBar>();
    ASSERT_EQ(created.size(), 1u);
    ui::BossHealthBar& bar = *created.front();
    ASSERT_EQ(Shields(bar).size(), 2u);
    EXPECT_FLOAT_EQ(bar.fill->NormalizedValue(), 1);

    const float layer = health.ArmorSystemStack().back()->MaxValue();
    // Half a layer's worth of damage, read back without a frame in between: the bar follows the
    // hit at once.
    health.TakeDamage(core::DamageData{layer / 2, 1, 0, true, {}});
    auto shields = Shields(bar);
    EXPECT_NEAR(shields[0]->fill->NormalizedValue(), 0.5f, 0.01f) << "the first bar shows the top layer";
    EXPECT_FLOAT_EQ(shields[1]->fill->NormalizedValue(), 1);

    // The second half empties the layer exactly, and the frame after it lets the broken bar be
    // removed.
    health.TakeDamage(core::DamageData{layer / 2, 1, 0, true, {}});
    Frames(1);
    shields = Shields(bar);
    ASSERT_EQ(shields.size(), 1u) << "a broken layer's bar goes";
    EXPECT_FLOAT_EQ(shields[0]->fill->NormalizedValue(), 1);

    // One blow takes the whole remaining layer and a quarter of the health: what the shield cannot
    // absorb passes on, leaving 1 - 0.25 = 0.75. This counts on both layers having the same
    // maximum.
    health.TakeDamage(core::DamageData{layer + health.MaxValue() / 4, 1, 0, true, {}});
    Frames(1);
    EXPECT_TRUE(Shields(bar).empty());
    EXPECT_NEAR(bar.fill->NormalizedValue(), 0.75f, 0.01f) << "the health bar follows the boss";
}

TEST_F(BossBars, TheWaveSliderFollowsTheWavesAndStopsAtTheEnd) {
    ToRunning();
    // 0.1 s of lead-in and 5 s of a 10 s wave, so the slider stands at one half.
    Seconds(5.1f);
    EXPECT_NEAR(bars->waveSlider->NormalizedValue(), 0.5f, 0.02f);
    // Two waves and the lead-in take 20.1 s. At 25.1 s the last one is over, and the slider must
    // stay full instead of starting again.
    Seconds(20);
    EXPECT_FLOAT_EQ(bars->waveSlider->NormalizedValue(), 1);
}

class WaveBanner : public sides_test::Battle {};

TEST_F(WaveBanner, EachNewWaveShowsABannerWithItsNumberFromOne) {
    auto& strings = eng::loc::Localization::Of(world);
    // The banner text comes from this table, with {0} replaced by the wave number.
    ASSERT_TRUE(
        strings.LoadJson(R"({"locale": "en", "tables": {"Battle": {"newWave": "Wave {0}"}}})", "test"));
    ASSERT_TRUE(strings.SetSelectedLocale("en"));
    AddSpawner(Team::Human);
    AddSpawner(Team::Orc, {0, 0, 100});
    waveSO->startingDuration = 0.1f;
    waveSO->waveDuration = 1;
    for (int i = 0; i < 2; ++i)
        waveSO->waves.push_back(
            {{core::WaveCharacter{core::ESoliderType::Archer, 1, false, false, 0}}, 0.1f});
    ui::GameMessageManager* banners = nullptr;
    {
        eng::World::Batch batch(world);
        banners = &world.Create("Banners").Add<ui::GameMessageManager>();
        banners->newWaveLS = {"Battle", "newWave", {}};
        banners->pfWaveMessage = eng::MakeTemplate("WaveMessage", [](eng::Object& root) {
            root.Add<ui::GameMessage>().text = &root.Add<eng::ui::Text>();
        });
    }
    ToRunning();
    // The waves begin at about 0.1 s and 1.1 s, so both have started by now and the first banner
    // has not gone yet.
    Seconds(1.5f);
    std::vector<std::string> shown;
    for (const ui::GameMessage* m : banners->Owner().GetAllInChildren<ui::GameMessage>())
        shown.push_back(m->text->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Wave 1", "Wave 2"}));
}

class DamageNumbers : public ::testing::Test {
protected:
    static constexpr int kListed = 9;

    void SetUp() override {
        eng::TweenManager::Install(world);
        eng::World::Batch batch(world);
        numbers = &world.Create("WorldCanvas").Add<GameWorldCanvasManager>();
        numbers->layerMask = eng::LayerMask::Of(kListed);
        numbers->pfMessage = eng::MakeTemplate("Number", [](eng::Object& root) {
            root.Add<WorldCanvasMessage>().message = &root.Add<eng::ui::Text>();
        });
        // Makes targets[0] on the listed layer and targets[1] on the next one, which the mask
        // leaves out.
        for (int layer : {kListed, kListed + 1}) {
            eng::Object& o = world.Create("Target" + std::to_string(layer));
            o.SetLayer(layer);
            targets.push_back(&o);
        }
    }
    // The numbers are made as children of the canvas object. The pointers hold only until a step
    // removes a number.
    std::vector<WorldCanvasMessage*> Shown() {
        return numbers->Owner().GetAllInChildren<WorldCanvasMessage>();
    }

    eng::World world;
    GameWorldCanvasManager* numbers = nullptr;
    std::vector<eng::Object*> targets;
};

TEST_F(DamageNumbers, AHitOfAListedLayerShowsItsDamageBiggerAndRedWhenCritical) {
    // An empty text stands for no number at all; size and colour are then not looked at.
    struct Case {
        int damage;
        bool critical;
        int layer;
        std::string text;
        int size;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {37, true, kListed, "37", 20, {1, 0, 0, 1}},
        {12, false, kListed, "12", 15, {1, 1, 1, 1}},
        {50, true, kListed + 1, "", 0, {}},  // not listed: nothing
    };
    // Gives the manager one frame before the first hit; the other damage-number tests do the same.
    world.Step(0.02f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        eng::Object& target = *targets[c.layer == kListed ? 0 : 1];
        // The event is static, so it can be raised without a health module. The manager hears it
        // and decides by the target's layer.
        core::HealthModule::OnStaticHitEvent.Invoke(c.damage, {4, 3, 2}, c.critical, target);
        EXPECT_TRUE(Shown().empty()) << "shown on a following frame";
        world.Step(0.02f);
        const auto shown = Shown();
        if (c.text.empty()) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->message->text, c.text);
        EXPECT_EQ(shown[0]->message->fontSize, c.size);
        EXPECT_EQ(shown[0]->message->color, c.colour);
        // Clears the number away so that the next case again starts from none and can expect
        // exactly one.
        shown[0]->Owner().GetWorld().Destroy(shown[0]->Owner());
        world.Step(0.02f);
    }
}

TEST_F(DamageNumbers, ANumberRisesThenShrinksAwayAndIsGoneAfterOnePointThreeSeconds) {
    world.Step(0.02f);
    core::HealthModule::OnStaticHitEvent.Invoke(10, {4, 3, 2}, false, *targets[0]);
    world.Step(0.02f);
    world.Step(0.02f);
    ASSERT_EQ(Shown().size(), 1u);
    // Usable only while the number lives. After the last loop the object is gone, so the test asks
    // Shown() instead.
    eng::Object& number = Shown()[0]->Owner();
    // Brings the time since the hit to about one second, when the rise is done and the shrinking
    // has not taken the number away.
    for (int i = 0; i < 50; ++i)
        world.Step(0.02f);
    const glm::vec3 top = number.Position();
    // The hit was at (4, 3, 2): the number climbs 2.5 to 3 units from y = 3, drifts at most half a
    // unit along x and keeps its z.
    EXPECT_GE(top.y - 3, 2.5f - 0.01f);
    EXPECT_LE(top.y - 3, 3.0f + 0.01f);
    EXPECT_LE(std::abs(top.x - 4), 0.5f + 0.01f);
    EXPECT_FLOAT_EQ(top.z, 2);
    // Another 0.2 s, about 1.24 s after the hit, finds the number well into its shrinking.
    for (int i = 0; i < 10; ++i)
        world.Step(0.02f);
    EXPECT_LT(number.LocalScale().x, 0.6f);
    // Seven more frames pass the 1.3 s mark, reaching about 1.38 s.
    for (int i = 0; i < 7; ++i)
        world.Step(0.02f);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(DamageNumbers, ShowingNumbersLeavesTheBattlesRandomDrawsAlone) {
    world.Step(0.02f);
    eng::Random::Global().Seed(3);
    // The first value after the seed, noted before anything is shown. Seeding again rewinds the
    // generator, so the same value must come next unless the numbers drew from it and moved it on.
    const float unseen = eng::Random::Global().Value01();
    eng::Random::Global().Seed(3);
    for (int i = 0; i < 5; ++i)
        core::HealthModule::OnStaticHitEvent.Invoke(10, {}, false, *targets[0]);
    world.Step(0.02f);
    world.Step(0.02f);
    ASSERT_EQ(Shown().size(), 5u);
    EXPECT_EQ(eng::Random::Global().Value01(), unseen);
}

TEST_F(DamageNumbers, AFinishedSceneNoLongerListensToHits) {
    world.Step(0.02f);
    // The static event outlives the canvas, so the manager has to stop listening when it is
    // destroyed; a listener left behind would be called on a dead object by the next hit.
    world.Destroy(numbers->Owner());
    world.Step(0.02f);
    core::HealthModule::OnStaticHitEvent.Invoke(10, {}, false, *targets[0]);
    world.Step(0.02f);
    // Searches the whole world, as the pointer to the manager is no longer valid here.
    EXPECT_TRUE(world.FindAll<WorldCanvasMessage>().empty());
}

TEST(Billboard, TurnsToLookTheWayTheMainCameraLooks) {
    eng::World world;
    eng::Object& cameraObject = world.Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.Add<eng::Camera>();
    const glm::vec3 look = glm::normalize(glm::vec3(0.3f, -1, 1));
    cameraObject.SetRotation(glm::quatLookAtLH(look, glm::vec3(0, 1, 0)));
    eng::Object& label = world.Create("Label");
    // Set off to the side, so that copying the camera's direction and facing the camera's position
    // give different results.
    label.SetPosition({5, 1, -3});
    label.Add<Billboard>();
    world.Step(0.02f);
    // For two directions of length one, the dot product reaches 1 only when they are the same.
    EXPECT_NEAR(glm::dot(label.Forward(), look), 1, 1e-4f);
    EXPECT_NEAR(label.Up().x, 0, 0.4f) << "no roll";
}

class Holding : public ::testing::Test {
protected:
    void SetUp() override {
        hold = &world.Create("Element").Add<FrameHolding>();
        hold->OnHold.Add([this] { events.push_back("hold " + Now()); });
        hold->OnHoldStop.Add([this] { events.push_back("stop " + Now()); });
        // Time still passes for the holding logic because it counts unscaled time, which is also
        // what Now() writes into the events.
        world.SetTimeScale(0);  // real time: a paused game still tells a hold
    }
    // Time in hundredths of a second, so 1.80 s reads "180". It is rounded because the summed
    // steps are not exact and cutting off could give 179.
    std::string Now() const {
        return std::to_string(static_cast<int>(std::lround(world.GetTime().unscaledTime * 100)));
    }
    void For(double seconds) {
        // Rounded for the same reason, so that an inexact quotient does not lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.01)); ++i)
            world.Step(0.01f);
    }

    eng::World world;
    FrameHolding* hold = nullptr;
    eng::ui::PointerEventData pointer;
    std::vector<std::string> events;
};

TEST_F(Holding, AHoldStartsHalfASecondAfterThePressAndEndsJustAfterTheRelease) {
    hold->OnPointerDown(pointer);
    For(0.3);
    hold->OnPointerUp(pointer);
    For(1);
    EXPECT_TRUE(events.empty()) << "released too soon";

    hold->OnPointerDown(pointer);  // at 1.30
    For(0.6);
    EXPECT_TRUE(hold->IsHolding());
    hold->OnPointerUp(pointer);  // at 1.90
    For(0.2);
    // Pressed at 1.30, the hold starts at 1.30 + 0.50 = 1.80; released at 1.90, it stops 0.05 s
    // later, at 1.95. The first, short press leaves no event behind.
    EXPECT_EQ(events, (std::vector<std::string>{"hold 180", "stop 195"}));
    EXPECT_FALSE(hold->IsHolding());
}

TEST_F(Holding, LeavingTheElementWhileHoldingEndsTheHoldAtOnce) {
    hold->OnPointerDown(pointer);
    For(0.6);
    hold->OnPointerExit(pointer);
    // No frame runs between the exit and this check, so the stop comes from the exit itself,
    // without the short delay that a release has.
    EXPECT_EQ(events, (std::vector<std::string>{"hold 50", "stop 60"}));
    hold->OnPointerDown(pointer);
    For(0.2);
    hold->OnPointerExit(pointer);  // not holding yet: nothing to stop, and no hold later
    // Runs well past the half second, so a press that the exit had failed to cancel would show up
    // as a third event.
    For(1);
    EXPECT_EQ(events.size(), 2u);
}

TEST(AutoTileHeight, ATileRisesPastItsNoiseHeightThenSettlesAndRisesAgainWhenShown) {
    eng::World world;
    eng::Object& tile = world.Create("Tile");
    tile.SetPosition({0, -2, 0});  // the noise is 0.5 at every whole point
    auto& rise = tile.Add<core::AutoTileHeight>();
    // The heights are set as soon as the component is added, before any step. The overshoot is a
    // fifth above the target: 5.5 × 1.2 = 6.6.
    EXPECT_FLOAT_EQ(rise.targetHeight, 5.5f);
    EXPECT_FLOAT_EQ(rise.overshootHeight, 6.6f);
    EXPECT_GE(rise.moveSpeed, 15);
    EXPECT_LE(rise.moveSpeed, 20);
    float highest = -100;
    // Sixty steps are 1.2 s. Even at the slowest speed of 15, the 8.6 units up and 1.1 back down
    // take about 0.65 s, so the tile has settled by the end.
    for (int i = 0; i < 60; ++i) {
        world.Step(0.02f);
        highest = std::max(highest, tile.Position().y);
        // After i + 1 steps the tile may have risen by at most that much time multiplied by its
        // speed, counted from the start at -2.
        EXPECT_LE(tile.Position().y - (i + 1) * 0.02f * rise.moveSpeed, -2 + 1e-3f) << "at most its speed";
    }
    // The peak is met exactly, so the last step up is cut short at the overshoot height and does
    // not pass it.
    EXPECT_FLOAT_EQ(highest, 6.6f);
    EXPECT_EQ(tile.Position(), glm::vec3(0, 5.5f, 0));

    // Hiding and showing the tile puts it back at its starting height and on its way up again,
    // before any step is taken.
    tile.SetActive(false);
    tile.SetActive(true);
    EXPECT_FLOAT_EQ(tile.Position().y, -2);
    EXPECT_TRUE(rise.goingToOvershoot);
    EXPECT_FLOAT_EQ(core::AutoTileHeight::TargetHeightAt(0, 0), 5.5f);
}

}  // namespace
