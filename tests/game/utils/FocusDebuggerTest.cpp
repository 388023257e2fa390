/*
 * Exercises a debugging aid in development builds alone, since all that follows the include
 * depends on KELDWYN_DEVELOPMENT. One case follows the focus distance from a ray hit into a
 * volume's depth of field; the other feeds input and reads the object's position and the camera's
 * lens size.
 */
#include <gtest/gtest.h>

#if KELDWYN_DEVELOPMENT

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Utils/FocusDebugger.h"

namespace selvane::keldwyn::core {
namespace {

TEST(FocusDebuggerTest, FocusFollowsTheRayAheadThenDriftsOutToAHundred) {
    eng::LogCapture log;
    eng::World world;
    eng::InstallPhysics(world);
    auto& volume = world.Create("Volume").Add<eng::PostProcessVolume>();
    volume.depthOfField = eng::DepthOfField{};
    eng::Object& wall = world.Create("Wall");
    wall.SetPosition({0, 0, 30});
    wall.Add<eng::BoxCollider>().size = {10, 10, 2};
    auto& debugger = world.Create("Focus").Add<FocusDebugger>();
    debugger.volume = &volume;
    world.Step(0.1f);
    EXPECT_EQ(log.Count("DOF trouvé !"), 1u);
    EXPECT_NEAR(debugger.FocusDistance(), 29, 1e-4f) << "the wall's near face";
    EXPECT_NEAR(volume.depthOfField->gaussianStart, 29, 1e-4f);
    // The far limit lies a tenth of the focus distance beyond it: 29 + 2.9 = 31.9.
    EXPECT_NEAR(volume.depthOfField->gaussianEnd, 31.9f, 1e-3f);

    world.Destroy(wall);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_NEAR(debugger.FocusDistance(), 30, 1e-4f) << "one unit a frame once nothing is hit";
    for (int i = 0; i < 100; ++i)
        world.Step(0.1f);
    // From 30, a hundred steps of one unit would reach 130, so the exact 100 shows the upper
    // limit.
    EXPECT_FLOAT_EQ(debugger.FocusDistance(), 100);
}

TEST(FocusDebuggerTest, AxesMoveTheObjectAndTheWheelTheLens) {
    eng::World world;
    eng::Input& input = eng::Input::Install(world);
    auto& camera = world.Create("Camera").Add<eng::Camera>();
    // Nothing hands the camera to the debugger; the tag is the only link made here.
    camera.Owner().SetTag("MainCamera");
    camera.orthographicSize = 20;
    auto& debugger = world.Create("Focus").Add<FocusDebugger>();
    input.FeedKey(eng::Key::Right, true);
    input.FeedScroll({0, 0.5f});
    world.Step(0.1f);
    EXPECT_NEAR(debugger.Owner().Position().x, 2, 1e-4f) << "20 units a second";
    EXPECT_NEAR(camera.orthographicSize, 10, 1e-4f);
    EXPECT_FLOAT_EQ(debugger.FocusDistance(), 1) << "no volume, no physics: the focus still drifts";
}

}  // namespace
}  // namespace selvane::keldwyn::core

#endif
