#include "game/Scripts/Game/GameManager/WaveManager.h"

namespace selvane::keldwyn::core {

void WaveManager::StartWaves() {}

}  // namespace selvane::keldwyn::core
