/*
 * Checks the window's own drawing, without the interface tree: meshes seen by a camera, immediate
 * 2D drawing, mesh changes, and a frame that has no camera. The fixture opens the window but
 * leaves it outside the world; each test moves it in with AddSystem and from then on uses the
 * returned reference. A frame is read by asking for a capture, stepping the world once and
 * counting pixels in the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <utility>

#include "WindowFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Icons.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

namespace {

// The window is declared after the world, so it is destroyed first if a test ends before handing
// it over. Once moved into the world, the member is null.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::InstallRenderState(world);
        eng::WindowOptions options;
        options.width = 960;
        options.height = 540;
        window = eng::Window::Open(world, options);
        ASSERT_NE(window, nullptr) << "an offscreen OpenGL 3.3 window should open";
    }

    eng::World world;
    std::unique_ptr<eng::Window> window;
};

TEST_F(WindowTest, ScreenshotShowsBothTeamsTheTextAndAHalfFilledImage) {
    auto& cameraObj = world.Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.SetPosition(glm::vec3(0, 20, -20));
    cameraObj.SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0, -20, 20)), glm::vec3(0, 1, 0)));
    cameraObj.Add<eng::Camera>().orthographicSize = 6;

    world.Create("Ground").Add<eng::MeshRenderer>(
        eng::Mesh::Shared(eng::PrimitiveType::Plane),
        eng::MakeMaterial("Ground", glm::vec4(0.35f, 0.5f, 0.3f, 1)));
    auto& human = world.Create("Human");
    human.SetPosition(glm::vec3(-3, 1, 0));
    human.SetLocalScale(glm::vec3(2));
    human.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Cube),
                                 eng::MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1}));
    auto& orc = world.Create("Orc");
    orc.SetPosition(glm::vec3(3, 1, 0));
    orc.SetLocalScale(glm::vec3(2));
    orc.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Cube),
                               eng::MakeMaterial("Blue", {0.1f, 0.2f, 0.9f, 1}));

    // Draw2D rectangles use a 1920 x 1080 layout with y from the top. Image rows run the same way,
    // so only a scale is needed to find them in the frame, not a flip.
    const eng::Rect2D textRect{560, 40, 800, 120};
    const eng::Rect2D fillRect{760, 880, 400, 100};
    // Draws again in each LateUpdate. A local struct cannot use the test's local variables, so the
    // rectangles are copied into fields.
    struct Hud : eng::System {
        eng::Rect2D text, fill;
        void LateUpdate(eng::World& w) override {
            auto* d = w.Find<eng::Draw2D>();
            d->FillRect(text, glm::vec4(0.05f, 0.05f, 0.1f, 0.9f), 24);
            // The base colour is yellow like the tagged run, so the Yellow count below covers the
            // whole line and does not prove that the tag works.
            d->Text(text, "VICTORY <color=#FFFF00>+250</color> gold", {64, glm::vec4(1, 1, 0, 1)});
            eng::SpriteStyle half;
            half.tint = glm::vec4(0, 1, 0, 1);
            half.fill = eng::FillMethod::Horizontal;
            half.fillAmount = 0.5f;
            // With no texture the sprite is drawn as a plain area in its tint, which the exact
            // count of green pixels relies on.
            d->Sprite(fill, nullptr, half);
            d->Sprite({1700, 860, 160, 160}, eng::IconTexture(eng::Icon::GoldCoin));
        }
    };
    auto hud = std::make_unique<Hud>();
    hud->text = textRect;
    hud->fill = fillRect;
    world.AddSystem(std::move(hud));
    eng::Window& win = world.AddSystem(std::move(window));
    world.Step(1 / 60.0f);
    win.CaptureNextFrame();
    world.Step(1 / 60.0f);

    const eng::Image& img = win.CapturedFrame();
    ASSERT_EQ(img.width, 960);
    ASSERT_EQ(img.height, 540);
    const Pixels px{img};
    // Count multiplies regions by this, so the checks can use the rectangles that were drawn.
    const float scale = 0.5f;  // 1920 logical pixels over 960
    EXPECT_GT(px.Count(Reddish), 2000);
    EXPECT_GT(px.Count(Bluish), 2000);
    // The red box is on the left of the screen, the blue one on the right.
    EXPECT_GT(px.Count(Reddish, {0, 0, 960, 1080}, scale),
              px.Count(Reddish, {960, 0, 960, 1080}, scale) * 10);
    EXPECT_GT(px.Count(Bluish, {960, 0, 960, 1080}, scale), px.Count(Bluish, {0, 0, 960, 1080}, scale) * 10);
    EXPECT_GT(px.Count(Yellow, textRect, scale), 400);
    // Half filled from the left: green on the left half, none on the right.
    const eng::Rect2D left{fillRect.x + 10, fillRect.y + 10, fillRect.width / 2 - 20, fillRect.height - 20};
    const eng::Rect2D right{fillRect.x + fillRect.width / 2 + 10, fillRect.y + 10, fillRect.width / 2 - 20,
                            fillRect.height - 20};
    EXPECT_EQ(px.Count(Green, left, scale),
              static_cast<int>(left.width * scale) * static_cast<int>(left.height * scale));
    EXPECT_EQ(px.Count(Green, right, scale), 0);

    const auto path = std::filesystem::temp_directory_path() / "keldwyn_window_test.png";
    ASSERT_TRUE(eng::WritePng(path.string(), img));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

// The renderer shares the mesh with the test, so editing the vertices changes the same object.
// MarkChanged tells the drawing side that data it has already used is out of date.
TEST_F(WindowTest, AMeshChangedInPlaceIsDrawnAnewOnceMarkedChanged) {
    auto& cameraObj = world.Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.SetPosition(glm::vec3(0, 0, -20));
    cameraObj.Add<eng::Camera>().orthographicSize = 6;
    // A square to one side of the screen, moved to the other side after its first draw.
    auto mesh = std::make_shared<eng::Mesh>();
    // Rewrites the whole mesh as a 4 x 4 square around x. At 5 it spans 3 to 7 and at -5 it spans
    // -7 to -3, so it never crosses the middle of the screen.
    const auto square = [&mesh](float x) {
        mesh->vertices = {{x - 2, -2, 0}, {x + 2, -2, 0}, {x + 2, 2, 0}, {x - 2, 2, 0}};
        // The second pair of triangles repeats the first with the opposite winding, so the square
        // shows whichever side is culled.
        mesh->indices = {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3};  // both faces
    };
    square(5);
    world.Create("Square").Add<eng::MeshRenderer>(eng::MeshRef(mesh),
                                                  eng::MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1}));
    eng::Window& win = world.AddSystem(std::move(window));
    // Red pixels on the left and on the right half of the next frame.
    const auto red = [&] {
        win.CaptureNextFrame();
        world.Step(1 / 60.0f);
        // The Pixels refers to the window's image, so only the counts leave the lambda and a later
        // capture cannot alter them.
        const Pixels px{win.CapturedFrame()};
        return std::pair{px.Count(Reddish, {0, 0, 960, 1080}, 0.5f),
                         px.Count(Reddish, {960, 0, 960, 1080}, 0.5f)};
    };
    // The test does not assume which side positive x appears on, only that one half has all the
    // red. After the move the halves must have swapped.
    const auto [left, right] = red();
    ASSERT_GT(std::max(left, right), 2000);
    ASSERT_EQ(std::min(left, right), 0);
    square(-5);
    mesh->MarkChanged();
    const auto [leftAfter, rightAfter] = red();
    EXPECT_EQ(leftAfter > 0, right > 0);
    EXPECT_EQ(rightAfter > 0, left > 0);
    EXPECT_GT(std::max(leftAfter, rightAfter), 2000);
}

TEST_F(WindowTest, WithoutACameraOnlyTheLayerIsDrawnAndTheSceneIsLogged) {
    // Starts capturing before the scene is loaded, so that the line logged for it is caught.
    eng::LogCapture log;
    eng::Window& win = world.AddSystem(std::move(window));
    world.RegisterScene("Empty", [](eng::World&) {});
    world.LoadSceneNow("Empty");
    world.Step(1 / 60.0f);
    EXPECT_FALSE(win.LastStats().camera);
    EXPECT_TRUE(log.Contains("scene \"Empty\""));
}

}  // namespace
