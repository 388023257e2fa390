#pragma once

#include "engine/core/World.h"

namespace content {

// The page of the loading scene in place of the framework's placeholder: a dusk backdrop with the
// game's name, the loading bar with its percent and the version, and the legal popup it opens.
void BuildLoadingPage(eng::World& world);
eng::TemplateRef LegalPopupTemplate();

}  // namespace content
