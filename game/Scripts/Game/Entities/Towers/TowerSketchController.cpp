/*
 * Sizes the sketch's range ring from its tower definition, then opens it, if both exist.
 */
#include "game/Scripts/Game/Entities/Towers/TowerSketchController.h"

namespace selvane::keldwyn::core {

void TowerSketchController::Start() {
    TowerRangeArea* range = rangeArea.Get();
    if (!range || !towerSO) return;
    range->Init(*towerSO);
    range->Open();
}

}  // namespace selvane::keldwyn::core
