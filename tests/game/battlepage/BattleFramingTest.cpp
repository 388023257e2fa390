#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/Camera/BattleFraming.h"
#include "game/Scripts/Game/Camera/CameraController.h"

namespace {

namespace core = selvane::keldwyn::core;

constexpr float kPitch = 0.56f;  // about 32 degrees
constexpr float kMaxLens = 21;

// A long field: the keep at z -40, lanes to the other keep at +40 and a crystal off to one side.
core::BattleField LongField() {
    core::BattleField f;
    f.home = {0, 0, -40};
    f.farZ = 45;
    f.sights = {{0, 0, -40}, {0, 0, 0}, {0, 0, 40}, {-10, 0, -30}, {10, 0, -20}, {-26, 0, 0}};
    return f;
}

// A field short enough to show whole.
core::BattleField ShortField() {
    core::BattleField f;
    f.home = {4, 0, 10};
    f.farZ = 24;
    f.sights = {{4, 0, 10}, {4, 0, 20}, {-2, 0, 22}};
    return f;
}

// The same long field seen from its other end: the keep far up z, the lanes running toward the camera.
core::BattleField ReversedField() {
    core::BattleField f = LongField();
    f.home.z = 40;
    f.farZ = -45;
    for (glm::vec3& p : f.sights)
        p.z = -p.z;
    return f;
}

glm::vec2 Cover(glm::vec2 screen) {
    const float scale = std::min(screen.x / 1920, screen.y / 1080);
    return glm::vec2(84, 350) * scale;
}

float Row(const core::BattleFrame& frame, glm::vec3 p, glm::vec2 screen) {
    return core::GroundToScreen(frame, p, screen, kPitch).y;
}

TEST(BattleFraming, TheKeepSitsWholeBetweenTheBarsAtEveryScreenShape) {
    struct Case {
        const char* name;
        core::BattleField field;
        bool wholeFieldShows;
        bool aheadIsUp;
    };
    const Case fields[] = {{"long", LongField(), false, true},
                           {"short", ShortField(), true, true},
                           {"reversed", ReversedField(), false, false}};
    for (const glm::vec2 screen :
         {glm::vec2(1280, 720), glm::vec2(2048, 1536), glm::vec2(2560, 1080), glm::vec2(800, 600)}) {
        for (const Case& c : fields) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            const glm::vec2 cover = Cover(screen);
            const core::BattleFrame frame = core::FrameBattle(c.field, screen, cover, kPitch, kMaxLens);
            ASSERT_GT(frame.lensSize, 0);
            EXPECT_LE(frame.lensSize, kMaxLens);
            const glm::vec3 home = c.field.home;
            for (const glm::vec3 part :
                 {glm::vec3(0, 0, -c.field.homeRadius), glm::vec3(0, 0, c.field.homeRadius),
                  glm::vec3(0, c.field.homeHeight, 0)}) {
                const float row = Row(frame, home + part, screen);
                EXPECT_GT(row, cover.x);
                EXPECT_LT(row, screen.y - cover.y);
            }
            const glm::vec2 side =
                core::GroundToScreen(frame, home + glm::vec3(c.field.homeRadius, 0, 0), screen, kPitch);
            EXPECT_LT(side.x, screen.x);
            EXPECT_GT(
                core::GroundToScreen(frame, home - glm::vec3(c.field.homeRadius, 0, 0), screen, kPitch).x, 0);
            // The lanes run away from the keep (up the screen when they lie ahead along z); the
            // far end shows only on a short field.
            const float far = Row(frame, {home.x, 0, c.field.farZ}, screen);
            const float keep = Row(frame, home, screen);
            EXPECT_EQ(far < keep, c.aheadIsUp);
            if (c.wholeFieldShows) {
                EXPECT_GT(far, cover.x);
                EXPECT_LT(far, screen.y - cover.y);
            } else {
                EXPECT_FLOAT_EQ(frame.lensSize, kMaxLens) << "as wide as readable, no wider";
                EXPECT_TRUE(far < cover.x || far > screen.y - cover.y) << far;
                // The keep sits toward the band's near edge, to show as much field as can be.
                if (c.aheadIsUp)
                    EXPECT_GT(keep, screen.y / 2);
                else
                    EXPECT_LT(keep, screen.y / 2);
            }
        }
    }
}

TEST(BattleFraming, TheViewCentresAcrossOnWhatItShows) {
    const glm::vec2 screen(2048, 1536);
    core::BattleField f = LongField();
    const core::BattleFrame wide = core::FrameBattle(f, screen, Cover(screen), kPitch, kMaxLens);
    // The crystal at x -26 is in the shown depth: the view leans toward it, keeping the keep in.
    EXPECT_LT(wide.target.x, -1);
    // Out of the shown depth, it pulls nothing.
    f.sights.back().z = 40;
    EXPECT_NEAR(core::FrameBattle(f, screen, Cover(screen), kPitch, kMaxLens).target.x, 0, 1e-3f);
    // No screen, no frame.
    EXPECT_EQ(core::FrameBattle(f, {0, 0}, {0, 0}, kPitch, kMaxLens).lensSize, 0);
}

// A camera whose controller framed a field: a new window shape frames it again, keeping a zoom
// the player chose, and the confiner lets the view reach the opening view and both ends.
TEST(BattleFraming, AResizedWindowFramesTheFieldAgainAndKeepsTheZoom) {
    eng::World world;
    auto displayOwned = std::make_unique<eng::Display>();
    eng::Display* display = displayOwned.get();
    display->width = 1920;
    display->height = 1080;
    world.Provide(std::move(displayOwned));
    eng::TweenManager::Install(world);
    eng::Object* target = nullptr;
    core::CameraController* controller = nullptr;
    eng::Camera* camera = nullptr;
    {
        eng::World::Batch batch(world);
        target = &world.Create("CameraTarget");
        eng::Object& object = world.Create("Camera");
        camera = &object.Add<eng::Camera>();
        camera->followTarget = target;
        camera->followOffset = {0, 40, -64};
        camera->hasFollowOffset = true;
        controller = &object.Add<core::CameraController>();
        controller->coveredRows = Cover;
    }
    eng::Object& confiner = world.Create("Confiner");
    confiner.SetLocalScale({6, 1, 8});  // a view of 60 x 80 units around the origin
    controller->SetConfiner(&confiner);
    controller->FrameField(LongField());
    world.Step(0.02f);
    const core::BattleFrame first = controller->FrameFor(LongField());
    EXPECT_NEAR(glm::distance(target->Position(), first.target), 0, 1e-3f)
        << "the confiner leaves the opening";
    EXPECT_FLOAT_EQ(camera->orthographicSize, first.lensSize);

    // A tall window: framed again where the player has not moved.
    display->width = 1536;
    display->height = 2048;
    world.Step(0.02f);
    const core::BattleFrame tall = controller->FrameFor(LongField());
    EXPECT_GT(glm::distance(tall.target, first.target), 1) << "a taller band frames the keep elsewhere";
    EXPECT_FLOAT_EQ(controller->BaseOrthoSize(), tall.lensSize);
    EXPECT_NEAR(glm::distance(target->Position(), tall.target), 0, 1e-3f);

    // Zoomed in and panned to the far keep, then back to 16:9: the zoom and the pan stay.
    controller->SetZoomCamera(2, 0);
    controller->GoTo({0, 0, 40}, 2, 0, nullptr);
    world.Step(0.5f);
    EXPECT_NEAR(target->Position().z, 40, 1e-3f) << "the far keep is reachable";
    display->width = 1920;
    display->height = 1080;
    world.Step(0.02f);
    EXPECT_NEAR(camera->orthographicSize, first.lensSize / 2, 1e-3f);
    EXPECT_NEAR(target->Position().z, 40, 1e-3f);
}

}  // namespace
