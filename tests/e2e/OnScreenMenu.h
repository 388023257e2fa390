#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Window.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "tests/support/Frames.h"

namespace e2e {

// The home scene in an offscreen window with the services the game installs, from a save the test
// gives, driven by pushed taps; screenshots go to $TMPDIR/keldwyn-e2e.
class OnScreenMenu : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30;

    // Skips the test when no offscreen OpenGL 3.3 context can be had.
    void Open(const selvane::keldwyn::core::Save& save, int width = 1280, int height = 720) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        content::EngineOptions engine;
        engine.window = eng::WindowOptions{"Keldwyn menus", width, height, false};
        window = content::InstallEngineServices(world, std::move(engine));
        if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3";
        input = &eng::Input::Of(world);
        ASSERT_TRUE(content::RegisterScenes(world));
        world.LoadSceneNow("LoadingScene");
        auto* controller = selvane::keldwyn::core::SaveController::Instance();
        ASSERT_NE(controller, nullptr);
        controller->SetLocalSave(save);
        controller->Save(false);
        world.LoadSceneNow("MenuScene");
        out = std::filesystem::temp_directory_path() / "keldwyn-e2e";
        std::filesystem::create_directories(out);
        Frames(30);
    }

    void Frames(int n) { test_support::StepFrames(world, n, kFrame); }
    void Seconds(float s) { test_support::StepSeconds(world, s, kFrame); }
    void Tap(glm::vec2 at) {
        input->FeedMousePosition(at);
        Frames(1);
        input->FeedMouseButton(eng::MouseButton::Left, true);
        Frames(1);
        input->FeedMouseButton(eng::MouseButton::Left, false);
        Frames(2);
    }
    // A tap on the middle of an element of the interface, on a screen or a world canvas.
    void Tap(const eng::Object& element) {
        const auto* rect = element.Get<eng::ui::RectTransform>();
        ASSERT_NE(rect, nullptr) << element.Name();
        const eng::ui::Quad corners = rect->ScreenCorners();
        Tap((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
    }
    eng::Object& Find(const std::string& name) {
        eng::Object* o = world.FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : *world.FindObject("Session");
    }
    const eng::Image& Shot(const std::string& name) {
        window->CaptureNextFrame();
        Frames(1);
        const std::filesystem::path file = out / (name + ".png");
        EXPECT_TRUE(eng::WritePng(file.string(), window->CapturedFrame())) << file;
        return window->CapturedFrame();
    }

    eng::World world;
    eng::Window* window = nullptr;
    eng::Input* input = nullptr;
    std::filesystem::path out;
};

}  // namespace e2e
