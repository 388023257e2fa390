#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceDrawing.h"

namespace {

namespace ui = eng::ui;

// The draw list is made when it is read: a frame with no pointer leaves it to the reader, who must
// still get the interface as it stands, not as it stood when the list was last made.
TEST(DrawList, AReaderGetsTheInterfaceAsItStandsAfterFramesWithoutPointers) {
    UiFixture f;
    auto& box = f.Box(f.canvas, "Box", {100, 100}, {50, 50});
    f.world.Step(0.016f);
    ASSERT_EQ(f.events.DrawList().size(), 1u);
    EXPECT_EQ(f.events.DrawList()[0].bounds, (ui::Rect{100, 100, 50, 50}));

    box.Get<ui::RectTransform>()->anchoredPosition = {300, 200};
    f.world.Step(0.016f);
    EXPECT_EQ(f.events.DrawList()[0].bounds, (ui::Rect{300, 200, 50, 50}));

    f.Box(f.canvas, "Second", {0, 0}, {10, 10});
    box.SetActive(false);
    f.world.Step(0.016f);
    ASSERT_EQ(f.events.DrawList().size(), 1u);
    EXPECT_EQ(&f.events.DrawList()[0].graphic->Owner(), f.canvas.Find("Second"));
}

// World-space elements project through the main camera as the camera itself projects points,
// also when the camera moves, turns or changes its lens between two lists of one frame.
TEST(DrawList, WorldSpaceCornersFollowTheCameraWithinAFrame) {
    UiFixture f;
    eng::ConnectInterface(f.world);
    // Connecting measures text with the real font for the whole process: put it back after.
    struct RestoreMeasure {
        ~RestoreMeasure() { ui::SetTextMeasure(nullptr); }
    } restore;
    auto& cameraObj = f.world.Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    auto& camera = cameraObj.Add<eng::Camera>();
    auto& barCanvas = f.world.Create("Bar");
    barCanvas.SetPosition({1, 2, 10});
    barCanvas.Add<ui::RectTransform>().sizeDelta = {2, 0.5f};
    barCanvas.Add<ui::Canvas>().renderMode = ui::RenderMode::WorldSpace;
    f.Box(barCanvas, "Fill", {0, 0}, {1, 0.5f});
    f.world.Step(0.016f);

    const auto expectProjected = [&](const char* what) {
        f.events.Refresh();
        const ui::DrawItem* item = nullptr;
        for (const ui::DrawItem& d : f.events.DrawList())
            if (d.worldSpace) item = &d;
        ASSERT_NE(item, nullptr) << what;
        ASSERT_TRUE(item->onScreen) << what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(item->screenQuad[i], glm::vec2(camera.WorldToScreenPoint(item->corners[i]))) << what;
    };
    expectProjected("at first");
    cameraObj.SetPosition({3, -1, 0});
    expectProjected("moved");
    cameraObj.SetRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
    expectProjected("turned");
    camera.orthographicSize = 9;
    expectProjected("another lens");

    cameraObj.SetPosition({0, 0, 20});  // the canvas is now behind it
    cameraObj.SetRotation(glm::quat(1, 0, 0, 0));
    f.events.Refresh();
    for (const ui::DrawItem& d : f.events.DrawList()) {
        if (d.worldSpace) {
            EXPECT_FALSE(d.onScreen);
        }
    }
}

}  // namespace
