#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/device/Haptics.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/InterfaceDrawing.h"
#include "engine/window/Window.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"
#include "game/Scripts/Game/Nodes/NodeDirectionCanvas.h"

namespace {

namespace core = selvane::keldwyn::core;

// The stage-1 battlefield in a full-HD offscreen window: what it shows, and a tap on the fork's marker.
class FieldOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::InstallRenderState(world);
        world.Provide(std::make_unique<eng::Device>(eng::Device::FromSystem()));
        auto opened = eng::Window::Open(world, {"Keldwyn field", 1920, 1080, false});
        if (!opened) GTEST_SKIP() << "no offscreen OpenGL 3.3";
        window = &world.AddSystem(std::move(opened));
        world.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
        world.Provide(std::make_unique<eng::Haptics>());
        world.Provide(eng::Audio::Open(eng::AudioOutput::Null));
        input = &eng::Input::Install(world);
        eng::InstallPhysics(world);
        eng::InstallAnimation(world);
        eng::InstallNavigation(world);
        eng::TweenManager::Install(world);
        eng::ui::EventSystem::Install(world);
        eng::ConnectInterface(world);
        ASSERT_TRUE(content::RegisterScenes(world));
        world.LoadSceneNow("LoadingScene");
        core::GameData::Instance()->InitGameData(1, 1, false, false, false);
        world.LoadSceneNow("GameScene");
        out = std::filesystem::temp_directory_path() / "keldwyn-e2e";
        std::filesystem::create_directories(out);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 30);
    }
    void Click(glm::vec2 at) {
        input->FeedMousePosition(at);
        Frames(1);
        input->FeedMouseButton(eng::MouseButton::Left, true);
        Frames(1);
        input->FeedMouseButton(eng::MouseButton::Left, false);
        Frames(1);
    }
    void Look(glm::vec3 at) {
        core::CameraController::Instance()->GoTo(at, 1, 0, nullptr);
        Frames(2);
    }
    const eng::Image& Shot(const std::string& name) {
        window->CaptureNextFrame();
        Frames(1);
        const std::filesystem::path file = out / (name + ".png");
        EXPECT_TRUE(eng::WritePng(file.string(), window->CapturedFrame())) << file;
        return window->CapturedFrame();
    }
    template <class F>
    static int Count(const eng::Image& img, F&& test) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4)
            n += test(glm::ivec3(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2])) ? 1 : 0;
        return n;
    }
    static bool Grass(glm::ivec3 c) { return c.g > c.r + 30 && c.g > c.b + 40; }
    static bool Dirt(glm::ivec3 c) { return c.r > c.g + 15 && c.g > c.b + 15 && c.r > 100; }
    static bool Blue(glm::ivec3 c) { return c.b > 120 && c.b > c.r + 60; }
    static bool Red(glm::ivec3 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }

    eng::World world;
    eng::Window* window = nullptr;
    eng::Input* input = nullptr;
    std::filesystem::path out;
};

TEST_F(FieldOnScreen, BothBasesLieOnTheLanesAndATapOnTheForkMarkerSwitchesIt) {
    Frames(10);
    ASSERT_TRUE(GameManager::Instance()->IsRunning());
    const int pixels = 1920 * 1080;

    Look({0, 0, -36});
    const eng::Image& home = Shot("field-human-base");
    EXPECT_GT(Count(home, Grass), pixels / 3) << "grass around the lane";
    EXPECT_GT(Count(home, Dirt), pixels / 50) << "the lane";
    EXPECT_GT(Count(home, Blue), pixels / 50) << "the human keep";

    Look({0, 0, 36});
    EXPECT_GT(Count(Shot("field-orc-base"), Red), pixels / 50) << "the Orc keep, reachable by the camera";

    eng::Object* fork = world.FindObject("N10");
    ASSERT_NE(fork, nullptr);
    Look(fork->Position());
    Shot("field-fork");
    auto* marker = fork->GetInChildren<core::NodeDirectionCanvas>();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->parent->IsShown()) << "the marker shows over the fork";
    auto* node = fork->Get<core::AutoPathNode>();
    ASSERT_TRUE(node->HasAutoDirection);
    const eng::Camera* camera = eng::Camera::Main(world);

    // Beside the lane the tap reaches the ground, which is no marker.
    const glm::vec3 beside = camera->WorldToScreenPoint(fork->Position() + glm::vec3(-8, 0, 0));
    Click({beside.x, beside.y});
    EXPECT_TRUE(node->HasAutoDirection);

    const glm::vec3 arrow = camera->WorldToScreenPoint(marker->up->Position() + glm::vec3(0, 0, 1));
    Click({arrow.x, arrow.y});
    EXPECT_FALSE(node->HasAutoDirection) << "the tap switched the fork to its first branch";
}

}  // namespace
