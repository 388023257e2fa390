#include <cstdlib>
#include <string>
#include <string_view>

#include "content/Scenes.h"
#include "engine/core/Engine.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;  // until the window closes
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            o.frames = std::strtol(argv[++i], nullptr, 10);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    eng::World world;
    content::RegisterScenes(world);
    world.LoadSceneNow("LoadingScene");
    const long frames = options.frames < 0 ? 300 : options.frames;
    for (long f = 0; f < frames; ++f)
        world.Step(1.0f / 60.0f);
    eng::Log::Info("Ran " + std::to_string(frames) + " frames; scene " + world.ActiveScene());
    return 0;
}
