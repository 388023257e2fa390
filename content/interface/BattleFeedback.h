#pragma once

#include "engine/core/Engine.h"

namespace content {

// What shows the battle's events on the battle page and over the battlefield: the wave progress,
// a bar for every boss with its shield layers, the new-wave banner, and a floating number over
// every hit of a soldier or a structure.
void BuildBattleFeedback(eng::World& world, eng::Object& page);

}  // namespace content
