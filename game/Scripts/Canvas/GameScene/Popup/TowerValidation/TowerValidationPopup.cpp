#include "game/Scripts/Canvas/GameScene/Popup/TowerValidation/TowerValidationPopup.h"

#include "game/Scripts/Canvas/Utils/ScreenAnchor.h"

namespace selvane::keldwyn::core {

void TowerValidationPopup::SetCreateTowerData(core::TowerBrain& brain,
                                              std::shared_ptr<const core::TowerSO> so) {
    // Placed once: it does not follow the camera.
    if (eng::ui::RectTransform* rect = popupTransform.Get())
        ui::PlaceOverWorldPosition(*rect, brain.Owner().Position());
    towerBrain = &brain;
    towerSO = std::move(so);
    if (!towerSO) return;
    if (eng::loc::LocalizedText* title = titleLSE.Get()) title->SetLocalizedString(towerSO->titleLS);
    if (eng::loc::LocalizedText* description = descriptionLSE.Get())
        description->SetLocalizedString(towerSO->descriptionLS);
}

void TowerValidationPopup::ValidateBtnClicked() {
    core::TowerBrain* brain = towerBrain.Get();
    if (brain && towerSO) brain->ValidUpgrade(*towerSO);
    Close();
}

void TowerValidationPopup::CancelBtnClicked() {
    core::TowerBrain* brain = towerBrain.Get();
    if (brain && towerSO) {
        brain->CancelUpgrade();
        towerSO.reset();
    }
    Close();
}

void TowerValidationPopup::Update() {
    // A tower destroyed or a point built on while the question is open: nothing is left to confirm.
    const core::TowerBrain* brain = towerBrain.Get();
    if (!brain || !brain->Owner().IsActive()) Close();
}

}  // namespace selvane::keldwyn::core
