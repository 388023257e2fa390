#pragma once

#include "engine/core/Engine.h"

namespace content {

// Marks a run asked for the development overlays (`keldwyn --dev`). Only a development build
// provides it (content::InstallEngineServices), so a release build never shows them.
struct DevelopmentViews {};

// Whether the overlays are on in this world: a development build run with them asked for.
bool HasDevelopmentViews(const eng::World& world);

// Nothing of these is made when the overlays are off.
// In every scene: the frame rate at the bottom left and the haptic test panel (whose first button
// starts the player data again with 10000 gold and gems).
void BuildDevelopmentOverlays(eng::World& world);
// The colliders of soldiers and structures around the battle camera's target, marked.
void AddColliderProbe(eng::World& world, eng::Object& cameraTarget);
// The health and damage of the soldier over it, on a soldier template's root.
void AddStatsLabel(eng::World& world, eng::Object& soldier);

}  // namespace content
