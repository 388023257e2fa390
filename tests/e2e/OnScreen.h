#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/window/Window.h"
#include "tests/support/Frames.h"

namespace e2e {

// The game's services and scenes in an offscreen window, driven by pushed input; screenshots go to
// $TMPDIR/keldwyn-e2e.
class OnScreen : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30;

    // Skips the test when no offscreen OpenGL 3.3 context can be had. The player's preferences are
    // kept in memory unless a store is given.
    void OpenWindow(const char* title, int width, int height,
                    std::unique_ptr<eng::Preferences> preferences = nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        content::EngineOptions engine;
        engine.window = eng::WindowOptions{title, width, height, false};
        engine.preferences = std::move(preferences);
        window = content::InstallEngineServices(world, std::move(engine));
        if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3";
        input = &eng::Input::Of(world);
        ASSERT_TRUE(content::RegisterScenes(world));
        out = std::filesystem::temp_directory_path() / "keldwyn-e2e";
        std::filesystem::create_directories(out);
    }

    void Frames(int n) { test_support::StepFrames(world, n, kFrame); }
    void Seconds(float s) { test_support::StepSeconds(world, s, kFrame); }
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
