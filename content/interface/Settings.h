#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Session/GUIAssets.h"

// The settings popup of the home scene, the language popup it opens, and the languages' flags.
namespace content {

eng::TemplateRef SettingsPopupTemplate();
// A flag template per language the game has pictures for, in the catalogue by culture code.
void AddFlags(selvane::keldwyn::ui::GUIAssets& assets);

}  // namespace content
