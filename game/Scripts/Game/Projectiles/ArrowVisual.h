#pragma once

#include "game/Scripts/Game/Entities/Visuals/EntityVisual.h"

namespace selvane::keldwyn::core {

// Gives an arrow its team's material; nothing of its own.
class ArrowVisual : public EntityVisual {};

}  // namespace selvane::keldwyn::core
