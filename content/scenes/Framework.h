#pragma once

#include "engine/core/World.h"
#include "game/Scripts/Session/ESceneName.h"

namespace content {

// The interface framework's objects of a scene: its interface root with the page chain and a
// placeholder page, and the audio managers. "LoadingScene" also gets the long-lived object
// (session, save controller, curtain, set-up record), which later scenes keep.
void BuildFramework(eng::World& world, selvane::keldwyn::core::ESceneName scene);

}  // namespace content
