#include "engine/window/Window.h"

#include <SDL.h>

#include <GL/gl.h>
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Display.h"
#include "engine/render/Draw2D.h"

namespace eng {

namespace {

class Draw2DFrame : public System {
public:
    void BeginFrame(World& world) override {
        if (Draw2D* d = world.Find<Draw2D>()) d->Clear();
    }
};

int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Window points to drawable pixels, origin at the bottom left.
glm::vec2 ToScreen(SDL_Window* window, float x, float y, const RawInput& in) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const glm::vec2 ratio = w > 0 && h > 0 ? in.screenSize / glm::vec2(w, h) : glm::vec2(1);
    return {x * ratio.x, in.screenSize.y - y * ratio.y};
}

void SetHeld(std::vector<std::string>& held, const std::string& key, bool down) {
    const auto it = std::find(held.begin(), held.end(), key);
    if (down && it == held.end()) held.push_back(key);
    if (!down && it != held.end()) held.erase(it);
}

// The one place SDL events become input state.
void Convert(const SDL_Event& e, SDL_Window* window, RawInput& in) {
    switch (e.type) {
        case SDL_QUIT:
            in.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) in.quit = true;
            break;
        case SDL_MOUSEMOTION: {
            const glm::vec2 p =
                ToScreen(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), in);
            in.mouseDelta += p - in.mousePosition;
            in.mousePosition = p;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = ButtonIndex(e.button.button);
            if (b < 0) break;
            in.mousePosition =
                ToScreen(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y), in);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            in.mouseHeld[b] = down;
            (down ? in.mousePressed : in.mouseReleased)[b] = true;
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            in.wheel += glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 p(e.tfinger.x * in.screenSize.x, (1.0f - e.tfinger.y) * in.screenSize.y);
            auto it = std::find_if(in.touches.begin(), in.touches.end(),
                                   [&](const RawInput::Touch& t) { return t.finger == e.tfinger.fingerId; });
            if (e.type == SDL_FINGERDOWN || it == in.touches.end()) {
                in.touches.push_back({e.tfinger.fingerId, p, {0, 0}, RawInput::TouchPhase::Began});
                it = in.touches.end() - 1;
            } else {
                it->delta += p - it->position;
                it->position = p;
                if (it->phase != RawInput::TouchPhase::Began) it->phase = RawInput::TouchPhase::Moved;
            }
            if (e.type == SDL_FINGERUP) it->phase = RawInput::TouchPhase::Ended;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::string name = SDL_GetKeyName(e.key.keysym.sym);
            const bool down = e.type == SDL_KEYDOWN;
            if (down && !e.key.repeat) in.keysPressed.push_back(name);
            SetHeld(in.keysHeld, name, down);
            break;
        }
        default:
            break;
    }
}

float Axis(const std::vector<std::string>& held, std::initializer_list<const char*> negative,
           std::initializer_list<const char*> positive) {
    const auto any = [&](std::initializer_list<const char*> keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const char* k) {
            return std::find(held.begin(), held.end(), k) != held.end();
        });
    };
    return (any(positive) ? 1.0f : 0.0f) - (any(negative) ? 1.0f : 0.0f);
}

}  // namespace

void RawInput::NextFrame() {
    mouseDelta = wheel = glm::vec2(0);
    mousePressed.fill(false);
    mouseReleased.fill(false);
    keysPressed.clear();
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches) {
        t.delta = glm::vec2(0);
        t.phase = TouchPhase::Stationary;
    }
}

void InstallRenderState(World& world) {
    if (!world.Find<Display>()) world.Provide(std::make_unique<Display>());
    if (!world.Find<RawInput>()) world.Provide(std::make_unique<RawInput>());
    if (!world.Find<Draw2D>()) {
        world.Provide(std::make_unique<Draw2D>());
        world.AddSystem(std::make_unique<Draw2DFrame>());
    }
}

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // SDL video stays up for the process: unloading the GL driver would hide its allocations from leak
        // checks.
    }
};

Window::Window(std::unique_ptr<Sdl> s) : sdl(std::move(s)) {}

Window::~Window() {
    renderer.reset();  // its GL objects go while the context is still current
    if (sleepDisabled) SDL_EnableScreenSaver();
}

std::unique_ptr<Window> Window::Open(World& world, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video (") + SDL_GetError() + ")");
        return nullptr;
    }
    // One extra hold on the GL driver for the whole process: reloading it per window costs time
    // and unloading it hides its allocations from leak checks.
    static const bool driverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverHeld;
    auto sdl = std::make_unique<Sdl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    sdl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
    if (!sdl->window) {
        Log::Error(std::string("Window: could not open (") + SDL_GetError() + ")");
        return nullptr;
    }
    sdl->context = SDL_GL_CreateContext(sdl->window);
    if (!sdl->context) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_GL_MakeCurrent(sdl->window, sdl->context);
    SDL_GL_SetSwapInterval(0);  // the main loop paces frames to the target rate

    std::unique_ptr<Window> w(new Window(std::move(sdl)));
    w->finishEachFrame = options.finishEachFrame;
    w->renderer = std::make_unique<GlRenderer>();
    if (!w->renderer->Ok()) return nullptr;
    InstallRenderState(world);
    w->input = world.Find<RawInput>();
    const glm::ivec2 size = w->DrawableSize();
    w->input->screenSize = glm::vec2(size);
    w->input->letterbox = Letterbox::Fit(glm::vec2(size));
    Log::Info(std::string("Window: ") + std::to_string(size.x) + "x" + std::to_string(size.y) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
    return w;
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl->window, &w, &h);
    return {w, h};
}

bool Window::QuitRequested() const {
    return input && input->quit;
}

void Window::BeginFrame(World& world) {
    Display* display = world.Find<Display>();
    const glm::ivec2 size = DrawableSize();
    if (display) {
        display->width = size.x;
        display->height = size.y;
        if (display->neverSleep != sleepDisabled) {
            sleepDisabled = display->neverSleep;
            sleepDisabled ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }
    }
    if (Device* device = world.Find<Device>()) device->SetScreen({size.x, size.y});
    input->NextFrame();
    input->screenSize = glm::vec2(size);
    input->letterbox = Letterbox::Fit(glm::vec2(size));
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Convert(e, sdl->window, *input);
    input->move = {Axis(input->keysHeld, {"A", "Left"}, {"D", "Right"}),
                   Axis(input->keysHeld, {"S", "Down"}, {"W", "Up"})};
}

void Window::Render(World& world) {
    const glm::ivec2 size = DrawableSize();
    stats = renderer->Draw(world, world.Find<Draw2D>(), size);
    if (world.ActiveScene() != loggedScene) {
        loggedScene = world.ActiveScene();
        Log::Info("Window: scene \"" + loggedScene + "\" shows " + std::to_string(stats.meshes) +
                  " meshes, " + std::to_string(stats.lines) + " lines, " + std::to_string(stats.trails) +
                  " trails, " + std::to_string(stats.particleSystems) + " particle systems, " +
                  std::to_string(stats.draws2D) + " 2D draws" +
                  (stats.camera ? "" : "; no camera, so no world"));
    }
    if (captureNext) {
        captured = renderer->ReadPixels(size);
        captureNext = false;
    }
    SDL_GL_SwapWindow(sdl->window);
    if (finishEachFrame) glFinish();
}

}  // namespace eng
