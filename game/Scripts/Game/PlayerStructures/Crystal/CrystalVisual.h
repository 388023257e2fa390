#pragma once

#include "game/Scripts/Game/Entities/Visuals/TowerVisual.h"

namespace selvane::keldwyn::core {

// A crystal's look: a tower visual (side material, hit effects and reaction, cracks) with nothing
// of its own.
class CrystalVisual : public TowerVisual {};

}  // namespace selvane::keldwyn::core
