#include "game/Scripts/Canvas/GameScene/Game/TowerUIHandler.h"

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerPopup.h"

namespace selvane::keldwyn::core {

void TowerUIHandler::OnEnable() {
    clicked +=
        TowerBrain::OnClicked.Add(this, [this](TowerBrain& brain) { HandleTowerConstructionClick(brain); });
}

void TowerUIHandler::HandleTowerConstructionClick(TowerBrain& towerBrain) {
    const ui::GUIManager* manager = ui::GUIManager::Instance();
    ui::Page* page = manager ? manager->CurrentPage() : nullptr;
    if (!page) return;
    // Each tap opens a new popup; the chain hides an earlier one beneath it.
    if (auto* popup = page->CreateNewPopup<ui::NewTowerPopup>(pfNewTowerPopup))
        popup->SetCreateTowerData(towerBrain);
}

}  // namespace selvane::keldwyn::core
