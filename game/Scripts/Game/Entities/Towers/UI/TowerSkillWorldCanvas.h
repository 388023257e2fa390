#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/GameScene/Skills/TowerSkillBtn.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"

namespace selvane::keldwyn::core {

// A skill shown over its tower: its button while it charges or waits to be used, a cancel button
// while an aimed skill waits for its target.
class TowerSkillWorldCanvas : public eng::Component {
public:
    // Set in the template.
    eng::Ref<TowerSkill> towerSkill;
    eng::Ref<eng::Object> cancelBtn;
    eng::Ref<eng::Object> skillParent;
    eng::Ref<TowerSkillBtn> iTowerSkill;

    // Bound to the cancel button.
    void CancelSkillBtnClicked();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace selvane::keldwyn::core
