#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "CommandLine.h"
#include "content/Content.h"
#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Shell.h"
#include "engine/render/Display.h"
#include "engine/window/Window.h"
#include "services/OnlineServices.h"

namespace {

constexpr std::string_view kUsage =
    "usage: keldwyn [--headless] [--frames N] [--screenshot FILE] [--stage N] [--dev]\n"
    "               [--size WxH] [--backend URL] [--ads always|never|fail] [--help]\n";

struct Options {
    bool headless = false;
    long frames = -1;  // until the window closes (300 headless)
    std::string screenshot;
    app::WindowSize size{1280, 720};  // of the window, in pixels
    int stage = -1;                   // a battle of that stage straight away
    bool dev = false;                 // the development overlays, in a development build
    std::string backend;              // a backend server; the in-process backend when empty
    svc::AdOutcome ads = svc::AdOutcome::Always;
    bool help = false;
    bool ok = true;
};

Options Parse(int argc, char** argv) {
    Options o;
    auto refuse = [&o](const std::string& problem) {
        eng::Log::Error(problem);
        o.ok = false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--dev") {
            o.dev = true;
            continue;
        }
        const bool takesValue = a == "--frames" || a == "--screenshot" || a == "--stage" || a == "--size" ||
                                a == "--backend" || a == "--ads";
        if (!takesValue) {
            refuse("Unknown argument \"" + std::string(a) + "\"");
            std::cerr << kUsage;
            continue;
        }
        if (i + 1 >= argc) {
            refuse(std::string(a) + " needs a value");
            continue;
        }
        const std::string value = argv[++i];
        if (a == "--frames") {
            if (!app::ParseNumber(value, o.frames) || o.frames < 1)
                refuse("--frames needs a whole number above 0, not \"" + value + "\"");
        } else if (a == "--screenshot") {
            o.screenshot = value;
            if (value.empty()) refuse("--screenshot needs a file name");
        } else if (a == "--stage") {
            if (!app::ParseNumber(value, o.stage) || o.stage < 0)
                refuse("--stage needs a stage index from 0, not \"" + value + "\"");
        } else if (a == "--size") {
            if (const auto size = app::ParseWindowSize(value)) {
                o.size = *size;
            } else {
                refuse("--size needs a window size such as 1280x720, from 320x200 to 16384x16384, not \"" +
                       value + "\"");
            }
        } else if (a == "--backend") {
            o.backend = value;
            if (!svc::IsBackendUrl(o.backend))
                refuse("--backend needs a server address such as http://127.0.0.1:8080, not \"" + value +
                       "\"");
        } else {
            const auto outcome = svc::AdOutcomeFromName(value);
            if (!outcome) refuse("--ads needs always, never or fail, not \"" + value + "\"");
            o.ads = outcome.value_or(svc::AdOutcome::Always);
        }
    }
    return o;
}

// The player's data folder: $KELDWYN_DATA_DIR, else $XDG_DATA_HOME/keldwyn, else
// ~/.local/share/keldwyn; none when it cannot be made.
std::optional<std::filesystem::path> PlayerDataDir() {
    namespace fs = std::filesystem;
    fs::path dir;
    if (const char* d = std::getenv("KELDWYN_DATA_DIR"); d && *d) {
        dir = d;
    } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        dir = fs::path(x) / "keldwyn";
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        dir = fs::path(h) / ".local" / "share" / "keldwyn";
    }
    std::error_code ec;
    if (dir.empty() || (fs::create_directories(dir, ec), ec)) return std::nullopt;
    return dir;
}

// The player's preferences file; in memory only without a data folder.
std::unique_ptr<eng::Preferences> OpenPreferences(const std::optional<std::filesystem::path>& dir) {
    if (!dir) {
        eng::Log::Error("No folder for the player's data; progress is kept in memory only");
        return std::make_unique<eng::MemoryPreferences>();
    }
    return std::make_unique<eng::SqlitePreferences>((*dir / "preferences.db").string());
}

bool DisplayAvailable() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (!options.ok) return 2;
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    // The game's data, and the stage asked for, are checked before anything opens.
    auto content = content::LoadContentOrLog(KELDWYN_ASSETS_DIR);
    if (!content) {
        eng::Log::Error("The game's data is invalid (see above); not starting");
        return 2;
    }
    if (options.stage >= 0) {
        if (const auto problem = content::StageProblem(*content, options.stage)) {
            eng::Log::Error("Cannot play: " + *problem);
            return 2;
        }
    }

    eng::World world;
    content::EngineOptions engine;
    if (!options.headless) {
        if (DisplayAvailable()) {
            engine.window.emplace();
            engine.window->width = options.size.width;
            engine.window->height = options.size.height;
        } else {
            eng::Log::Info("No display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER): running headless");
        }
    }
    const auto dataDir = PlayerDataDir();
    engine.preferences = OpenPreferences(dataDir);
    engine.shell = std::make_unique<eng::SdlShell>();
    engine.deviceAudio = true;
    engine.developmentViews = options.dev;
    const bool windowAsked = engine.window.has_value();
    eng::Window* window = content::InstallEngineServices(world, std::move(engine));
    if (windowAsked && !window) eng::Log::Error("The window did not open: running headless");
    if (!options.screenshot.empty() && !window) {
        eng::Log::Error("--screenshot needs a window (an X display or SDL_VIDEODRIVER=offscreen)");
        return 1;
    }

    svc::OnlineOptions online;
    online.backendUrl = options.backend;
    online.dataDir = dataDir;
    online.ads = options.ads;
    online.window = window != nullptr;
    if (!svc::InstallOnlineServices(world, online)) return 2;

    content::RegisterScenes(world, std::move(content));
    // A battle of that stage straight away, as a stage slot would start it; else the loading page,
    // which signs in and goes on to the tutorial battle or the menus.
    if (options.stage >= 0) {
        content::StartBattle(world, options.stage);
    } else {
        world.LoadSceneNow("LoadingScene");
    }

    // A screenshot without a frame count shows the second frame, once every first-frame step has run.
    const long frames = options.frames > 0            ? options.frames
                        : !options.screenshot.empty() ? 2
                        : window                      ? -1
                                                      : 300;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    for (; frames < 0 || frame < frames; ++frame) {
        const bool lastFrame = frames > 0 && frame == frames - 1;
        if (window && lastFrame && !options.screenshot.empty()) window->CaptureNextFrame();
        float delta = 1.0f / 60.0f;
        if (window) {
            const auto now = Clock::now();
            if (frame > 0) delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        world.Step(delta);
        if (window && window->QuitRequested()) {
            ++frame;
            break;
        }
        if (window) {
            const int rate = eng::Display::Of(world).targetFrameRate;
            if (rate > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / rate));
        }
    }
    eng::Log::Info("Ran " + std::to_string(frame) + " frames; scene " + world.ActiveScene());
    if (auto* prefs = world.Find<eng::Preferences>()) prefs->Flush();

    if (!options.screenshot.empty()) {
        if (window->CapturedFrame().pixels.empty()) {
            eng::Log::Error("No screenshot: the window closed before the last frame");
            return 1;
        }
        if (!eng::WritePng(options.screenshot, window->CapturedFrame())) return 1;
    }
    return 0;
}
