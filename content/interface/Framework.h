#pragma once

#include "engine/core/World.h"
#include "game/Scripts/Session/ESceneName.h"

namespace content {

// The interface framework's objects of a scene: its interface root with the page chain and a
// placeholder page, the toasts and the audio managers. "LoadingScene" also gets the long-lived
// object (BuildSession), which later scenes keep. The string tables are the engine set-up's.
void BuildFramework(eng::World& world, selvane::keldwyn::core::ESceneName scene);

// Removes the framework's placeholder page from the scene's page parent, so that the page the
// scene builds is the one placed in it.
void RemovePlaceholderPage(eng::Object& pages);

// The long-lived object of the run, made in the first scene and kept by every later one: the
// session, the haptics receiver, the cloud bridge, the save controller, the set-up record, the
// guest sign-in, the ads manager, the backend events, the social start and the loading curtain.
eng::Object& BuildSession(eng::World& world);

}  // namespace content
