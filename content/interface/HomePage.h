#pragma once

#include "content/Content.h"
#include "content/templates/MapTemplates.h"
#include "engine/core/World.h"

namespace content {

// The home scene's interface in place of the framework's placeholder page: the home page with its
// top bar (counters and settings), its tab bar and the tabs, over the adventure map `map`, and the
// reward flights above everything.
void BuildHomePage(eng::World& world, const GameContent& content, eng::Object& map,
                   const AdventureMapLayout& layout);

}  // namespace content
