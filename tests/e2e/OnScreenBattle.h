#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceDrawing.h"
#include "engine/window/Window.h"
#include "game/Scripts/Game/GameManager/GameData.h"

namespace e2e {

// A battle of stage 1 in an offscreen window with the services the game installs, driven by
// scripted input; screenshots go to $TMPDIR/keldwyn-e2e.
class OnScreenBattle : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30;

    // Skips the test when no offscreen OpenGL 3.3 context can be had.
    void Open(const char* title, int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        eng::InstallRenderState(world);
        world.Provide(std::make_unique<eng::Device>(eng::Device::FromSystem()));
        auto opened = eng::Window::Open(world, {title, width, height, false});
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
        selvane::keldwyn::core::GameData::Instance()->InitGameData(1, 1, false, false, false);
        world.LoadSceneNow("GameScene");
        out = std::filesystem::temp_directory_path() / "keldwyn-e2e";
        std::filesystem::create_directories(out);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    void Click(glm::vec2 at) {
        input->FeedMousePosition(at);
        Frames(1);
        input->FeedMouseButton(eng::MouseButton::Left, true);
        Frames(1);
        input->FeedMouseButton(eng::MouseButton::Left, false);
        Frames(1);
    }
    const eng::Image& Shot(const std::string& name) {
        window->CaptureNextFrame();
        Frames(1);
        const std::filesystem::path file = out / (name + ".png");
        EXPECT_TRUE(eng::WritePng(file.string(), window->CapturedFrame())) << file;
        return window->CapturedFrame();
    }
    // Pixels of a captured frame (rows from the top) within a band of rows that pass a test.
    template <class F>
    static int Count(const eng::Image& img, int top, int bottom, F&& test) {
        int n = 0;
        for (int y = std::max(0, top); y < std::min(img.height, bottom); ++y)
            for (int x = 0; x < img.width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
                n += test(glm::ivec3(img.pixels[i], img.pixels[i + 1], img.pixels[i + 2])) ? 1 : 0;
            }
        return n;
    }
    template <class F>
    static int Count(const eng::Image& img, F&& test) {
        return Count(img, 0, img.height, std::forward<F>(test));
    }

    eng::World world;
    eng::Window* window = nullptr;
    eng::Input* input = nullptr;
    std::filesystem::path out;
};

}  // namespace e2e
