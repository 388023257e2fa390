#pragma once

#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Shell.h"
#include "engine/window/Window.h"

namespace content {

// What differs between the runs that share one set-up: the game, the simulator, the benchmarks and
// the tests.
struct EngineOptions {
    // A window opened before everything else; none runs headless.
    std::optional<eng::WindowOptions> window;
    // The player's preferences; in memory when none is given.
    std::unique_ptr<eng::Preferences> preferences;
    // Web pages and the clipboard; a fake that opens nothing when none is given.
    std::unique_ptr<eng::Shell> shell;
    // Sound on the audio device when a window is open; the null output otherwise.
    bool deviceAudio = false;
    // The development overlays in every scene: only a development build has them (a log line says
    // so in any other).
    bool developmentViews = false;
};

// Every engine service the game uses, installed once, in the order the frame needs them: render state
// and device, the window (systems run in the order they are added, so the window's events reach the
// input model, and the input model the interface, in the same frame), preferences, haptics, shell,
// audio, input, physics, animation, navigation, tweens, the string tables from assets/strings with the
// start locale, the interface event system and its drawing. Returns the window, or null when none was
// asked for or it could not open (logged).
eng::Window* InstallEngineServices(eng::World& world, EngineOptions options = {});

// As a stage slot would start a battle: the start-up scene, the set-up record of `stage`, then
// "GameScene", all before the first frame. False when a scene did not load.
bool StartBattle(eng::World& world, int stage);

}  // namespace content
