#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Game/Entities/Towers/TowerBrain.h"

namespace selvane::keldwyn::core {

// Asks to confirm a chosen tower or upgrade, with its title and description, while its preview
// shows. Confirming builds or upgrades through the tower, which pays; cancelling ends the preview.
// It holds its tower weakly and closes itself once the tower or point is gone.
class TowerValidationPopup : public ui::Popup {
public:
    // Set in the template.
    eng::Ref<eng::ui::RectTransform> popupTransform;
    eng::Ref<eng::loc::LocalizedText> titleLSE;
    eng::Ref<eng::loc::LocalizedText> descriptionLSE;
    eng::Ref<eng::ui::RectTransform> validBtn;
    eng::Ref<eng::Object> tutoClick;

    core::TowerBrain* TowerBrain() const { return towerBrain.Get(); }
    const core::TowerSO* TowerSO() const { return towerSO.get(); }

    void SetCreateTowerData(core::TowerBrain& brain, std::shared_ptr<const core::TowerSO> so);
    // Bound to the two buttons.
    void ValidateBtnClicked();
    void CancelBtnClicked();

    void Update() override;

protected:
    void OnSaveTriggered() override {}

private:
    eng::Ref<core::TowerBrain> towerBrain;
    std::shared_ptr<const core::TowerSO> towerSO;
};

}  // namespace selvane::keldwyn::core
