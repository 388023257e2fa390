#include "engine/window/Window.h"

#include <SDL.h>

#include <GL/gl.h>
#include <algorithm>

#include <map>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceDrawing.h"

namespace eng {

namespace {

class Draw2DFrame : public System {
public:
    void BeginFrame(World& world) override {
        if (Draw2D* d = world.Find<Draw2D>()) d->Clear();
    }
};

std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

std::optional<Key> KeyOf(SDL_Scancode code) {
    // Scancodes: the keys in the WASD places whatever the keyboard layout.
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_S:
            return Key::S;
        default:
            return std::nullopt;
    }
}

void SetHeld(std::vector<std::string>& held, const std::string& key, bool down) {
    const auto it = std::find(held.begin(), held.end(), key);
    if (down && it == held.end()) held.push_back(key);
    if (!down && it != held.end()) held.erase(it);
}

}  // namespace

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // SDL's (touch device, finger) to the small finger ids of the input model, while down.
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers;
    // The fences of the last two frames handed to the driver, oldest first.
    GLsync inFlight[2] = {nullptr, nullptr};

    ~Sdl() {
        for (GLsync fence : inFlight)
            if (fence) glDeleteSync(fence);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // SDL video stays up for the process: unloading the GL driver would hide its allocations from leak
        // checks.
    }

    // SDL's window points (origin top left) to screen pixels: drawable pixels, origin bottom left.
    glm::vec2 ToScreen(float x, float y, glm::vec2 drawable) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const glm::vec2 ratio = w > 0 && h > 0 ? drawable / glm::vec2(w, h) : glm::vec2(1);
        return {x * ratio.x, drawable.y - y * ratio.y};
    }

    int FingerId(std::int64_t device, std::int64_t finger) {
        const auto key = std::pair(device, finger);
        if (auto it = fingers.find(key); it != fingers.end()) return it->second;
        int id = 0;  // the lowest free id, as fingers count on a phone
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; }))
            ++id;
        fingers.emplace(key, id);
        return id;
    }

    // The one place SDL events become input: the input model's mouse, touches and move keys, and
    // the rest in RawInput.
    void Convert(const SDL_Event& e, glm::vec2 drawable, RawInput& raw, Input* input, Application* app) {
        switch (e.type) {
            case SDL_QUIT:
                raw.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) raw.quit = true;
                // Minimised or hidden is the desktop's background.
                if (app &&
                    (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN))
                    app->SetPaused(true);
                if (app &&
                    (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN))
                    app->SetPaused(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (app) app->SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (app) app->SetPaused(false);
                break;
            case SDL_MOUSEMOTION:
                // Mouse events that SDL makes from touches would count every tap twice.
                if (input && e.motion.which != SDL_TOUCH_MOUSEID)
                    input->FeedMousePosition(
                        ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), drawable));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const auto button = ButtonOf(e.button.button);
                if (!input || !button || e.button.which == SDL_TOUCH_MOUSEID) break;
                input->FeedMousePosition(
                    ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), drawable));
                input->FeedMouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (!input || e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input->FeedScroll(glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touches that SDL makes from the mouse would count every click twice.
                if (!input || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const glm::vec2 p(e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y);
                const int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId);
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                input->FeedTouch(id, phase, p);
                if (phase == TouchPhase::Ended)
                    fingers.erase(std::pair(e.tfinger.touchId, e.tfinger.fingerId));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                const std::string name = SDL_GetKeyName(e.key.keysym.sym);
                if (down) raw.keysPressed.push_back(name);
                SetHeld(raw.keysHeld, name, down);
                if (const auto key = KeyOf(e.key.keysym.scancode); key && input) input->FeedKey(*key, down);
                break;
            }
            default:
                break;
        }
    }
};

void InstallRenderState(World& world) {
    if (!world.Find<Display>()) world.Provide(std::make_unique<Display>());
    if (!world.Find<RawInput>()) world.Provide(std::make_unique<RawInput>());
    if (!world.Find<Draw2D>()) {
        world.Provide(std::make_unique<Draw2D>());
        world.AddSystem(std::make_unique<Draw2DFrame>());
    }
}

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
    w->raw = world.Find<RawInput>();
    const glm::ivec2 size = w->DrawableSize();
    w->raw->screenSize = glm::vec2(size);
    // Systems run in the order they were added: events fed after the input model's commit
    // would only show a frame later.
    if (world.Find<Input>())
        Log::Error(
            "Window: the input model was installed before the window; input will lag a frame "
            "(open the window first)");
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
    return raw && raw->quit;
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
    raw->NextFrame();
    raw->screenSize = glm::vec2(size);
    Input* model = world.Find<Input>();
    Application* app = world.Find<Application>();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        sdl->Convert(e, glm::vec2(size), *raw, model, app);
    // The interface's screen is the drawable, as the pointers' and the cameras' are.
    if (auto* events = world.Find<ui::EventSystem>()) events->SetScreenSize(glm::vec2(size));
}

void Window::Render(World& world) {
    const glm::ivec2 size = DrawableSize();
    Draw2D* layer = world.Find<Draw2D>();
    if (auto* events = world.Find<ui::EventSystem>(); events && layer) {
        // Resolved again now: the list made in the late steps may name objects destroyed since,
        // and world canvases follow the camera where it is drawn from.
        if (Camera* cam = Camera::Main(world)) cam->ApplyFollow();
        events->SetScreenSize(glm::vec2(size));
        events->Refresh();
        DrawInterface(*events, *layer);
    }
    stats = renderer->Draw(world, layer, size);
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
    if (finishEachFrame) {
        glFinish();
        return;
    }
    // At most two frames in flight: a driver that queues frames without bound (the threaded software
    // renderer on a busy machine) keeps every queued frame's buffers, hundreds of MB within seconds.
    if (GLsync oldest = sdl->inFlight[0]) {
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);  // 1 s at most
        glDeleteSync(oldest);
    }
    sdl->inFlight[0] = sdl->inFlight[1];
    sdl->inFlight[1] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace eng
