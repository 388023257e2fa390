#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"
#include "game/GameData/Skills/SkillSO.h"
#include "game/Scripts/Game/Entities/Towers/TowerBrain.h"

namespace selvane::keldwyn::core {

// The canvas over an own tower or construction point: its skill's charge (hidden while the tower
// is focused: the popup shows it then) and its progress bar (construction, a barracks' next group).
// Enemy towers show none: it removes itself at its first frame.
class TowerWorldCanvas : public eng::Component {
public:
    // Set in the template.
    eng::Ref<TowerBrain> towerBrain;
    eng::Ref<eng::Object> skillParent;
    eng::Ref<eng::ui::Slider> loading;

    // The aimed skill waiting for validation, if any.
    const std::optional<core::SkillSO>& PendingSkill() const { return skillSO; }

    // Bound in the template to the canvas's buttons.
    void ValidateBtnClicked();
    void CancelBtnClicked();

    void OnEnable() override;
    void OnDisable() override;
    // Puts the skill button up, or removes an enemy's canvas.
    void Start() override;

private:
    std::optional<core::SkillSO> skillSO;
    eng::ScopedConnections brainConnections;
};

}  // namespace selvane::keldwyn::core
