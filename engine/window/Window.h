#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/gl/GlRenderer.h"
#include "engine/window/RawInput.h"

namespace eng {

struct WindowOptions {
    std::string title = "Keldwyn";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool finishEachFrame = false;  // wait for the GPU after each frame (benchmarks)
};

// The SDL window with its OpenGL 3.3 context: when a frame begins it feeds SDL's events to the
// input model (and RawInput) and keeps the display and the interface at the drawable size; its
// Render hook draws the world, then the 2D layer with the interface tree on top. Add it before
// installing Input and the EventSystem, so that events fed in its BeginFrame count in that frame.
class Window : public System {
public:
    // Opens the window and installs the render state if the world has none; null (logged) when
    // there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(World& world, const WindowOptions& options = {});
    ~Window() override;

    void BeginFrame(World& world) override;
    void Render(World& world) override;

    bool QuitRequested() const;
    glm::ivec2 DrawableSize() const;
    // Keeps a copy of the next frame drawn (read back before it is shown).
    void CaptureNextFrame() { captureNext = true; }
    const Image& CapturedFrame() const { return captured; }
    const RenderStats& LastStats() const { return stats; }

private:
    struct Sdl;
    explicit Window(std::unique_ptr<Sdl> sdl);

    std::unique_ptr<Sdl> sdl;
    std::unique_ptr<GlRenderer> renderer;
    RawInput* raw = nullptr;
    bool captureNext = false;
    Image captured;
    RenderStats stats;
    std::string loggedScene;
    bool sleepDisabled = false;
    bool finishEachFrame = false;
};

// Gives the world a Display, a Draw2D layer cleared at the start of each frame, and a RawInput
// (each only if it has none). Headless runs call it too.
void InstallRenderState(World& world);

}  // namespace eng
