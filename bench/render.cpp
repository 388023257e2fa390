/*
 * Times whole frames of a crowded scene, by default without a visible display. The benchmark fills
 * a world with a camera, meshes and the Hud system, then hands its window to the world as one more
 * system. From there one World::Step is one frame: Hud issues its 2D elements through Draw2D, and
 * the window supplies the draw statistics read after the step.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Icons.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

// A battlefield-sized scene: 500 meshes of six shapes in two team colours, and a HUD of 200 elements.
struct Hud : eng::System {
    void LateUpdate(eng::World& w) override {
        auto* d = w.Find<eng::Draw2D>();
        for (int i = 0; i < 100; ++i) {
            const float x = static_cast<float>(i % 20) * 95, y = static_cast<float>(i / 20) * 60;
            d->FillRect({x, y, 90, 50}, glm::vec4(0.1f, 0.1f, 0.2f, 0.8f), i % 2 ? 12 : 0);
        }
        for (int i = 0; i < 50; ++i) {
            eng::SpriteStyle s;
            s.fill = i % 3 == 0 ? eng::FillMethod::Radial360 : eng::FillMethod::Horizontal;
            s.fillAmount = 0.6f;
            d->Sprite({static_cast<float>(i % 25) * 75, 800 + static_cast<float>(i / 25) * 80, 64, 64},
                      eng::IconTexture(static_cast<eng::Icon>(i % 6)), s);
        }
        for (int i = 0; i < 50; ++i) {
            d->Text({static_cast<float>(i % 10) * 190, 400 + static_cast<float>(i / 10) * 60, 180, 50},
                    "Gold <color=#FFD700>" + std::to_string(i * 10) + "</color>", {28});
        }
    }
};

void BM_Frame500Meshes200Ui(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. This has to run before the window
    // is opened.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::Log::SetEcho(false);
    eng::World world;
    eng::InstallRenderState(world);
    eng::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.finishEachFrame = true;
    auto window = eng::Window::Open(world, options);
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    auto& cam = world.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.SetPosition(glm::vec3(0, 40, -40));
    cam.SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0, -1, 1)), glm::vec3(0, 1, 0)));
    cam.Add<eng::Camera>().orthographicSize = 22;
    const auto red = eng::MakeMaterial("Human", {0.9f, 0.15f, 0.1f, 1});
    const auto blue = eng::MakeMaterial("Orc", {0.1f, 0.25f, 0.9f, 1});
    for (int i = 0; i < 500; ++i) {
        auto& o = world.Create("unit");
        // 25 columns by 20 rows, 2 apart: i = 499 lands at x = 23, z = 18.
        o.SetPosition(
            glm::vec3(static_cast<float>(i % 25) * 2 - 25, 0.5f, static_cast<float>(i / 25) * 2 - 20));
        // Six is even, so shape and colour go together: even shapes are blue and odd ones red,
        // giving six pairs rather than twelve.
        auto& r = o.Add<eng::MeshRenderer>(eng::Mesh::Shared(static_cast<eng::PrimitiveType>(i % 6)),
                                           i % 2 ? red : blue);
        if (i % 10 == 0) r.Material().SetFloat(eng::props::kBloodAmount, 0.5f);
    }
    world.AddSystem(std::make_unique<Hud>());
    // The world owns the window from here on; the reference is kept to read its stats.
    const eng::Window& drawn = world.AddSystem(std::move(window));
    // An untimed first frame keeps one-off setup work out of the figures.
    world.Step(1 / 60.0f);

    double totalMs = 0;
    long drawCalls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(1 / 60.0f);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        drawCalls += drawn.LastStats().drawCalls;
    }
    const auto frames = static_cast<double>(state.iterations());
    // Below 1 the average frame fits the budget: 20 ms against 16.67 ms gives 1.2.
    state.counters["budget_ratio"] = totalMs / frames / kBudgetMs;
    state.counters["frame_ms"] = totalMs / frames;
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
}
BENCHMARK(BM_Frame500Meshes200Ui)->Unit(benchmark::kMillisecond);

}  // namespace
