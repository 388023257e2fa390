#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Game/Entities/Towers/TowerBrain.h"

namespace selvane::keldwyn::ui {

// The build and upgrade popup over a tapped tower or construction point: one choice per tower that
// can stand there or per upgrade branch, and the tower's skill, fired at once when it is charged.
// Closed plainly (action 0) it unfocuses its tower; after a choice or an aimed skill (action 1) the
// tower keeps the focus.
class NewTowerPopup : public Popup {
public:
    // The grid's spacing (horizontal, vertical) by the number of choices.
    static constexpr glm::vec2 OneChoiceSpacing{100, 250};
    static constexpr glm::vec2 TwoChoicesSpacing{200, 150};
    static constexpr glm::vec2 OtherSpacing{100, 150};

    // Set in the template.
    eng::Ref<eng::ui::RectTransform> popupTransform;
    eng::Ref<eng::ui::RectTransform> slotParent;
    eng::Ref<eng::ui::GridLayoutGroup> grid;
    eng::Ref<eng::Object> skillSection;
    eng::Ref<eng::ui::RectTransform> skillParent;
    eng::TemplateRef pfSlot;
    eng::TemplateRef pfTowerValidationPopup;
    eng::TemplateRef pfSkillCancelPopup;
    eng::TemplateRef pfTutoClick;

    core::TowerBrain* TowerBrain() const { return towerBrain.Get(); }

    void SetCreateTowerData(core::TowerBrain& brain);
    void CreateSkillSection(core::TowerBrain& brain);
    // Over its tower, as the camera shows it now.
    void SetContentPosition();
    void OnTargetDisabled() { Close(); }

    void CloseByActionId(int actionId) override;
    // Follows its tower after every move of the frame; closes once the tower is gone.
    void LateUpdate() override;

protected:
    void OnSaveTriggered() override {}

private:
    void HandleChoice(const std::shared_ptr<const core::TowerSO>& choice);
    void FireSkill(core::TowerBrain& brain, core::TowerSkill& skill);

    eng::Ref<core::TowerBrain> towerBrain;
    eng::ScopedConnections towerConnections;
};

}  // namespace selvane::keldwyn::ui
