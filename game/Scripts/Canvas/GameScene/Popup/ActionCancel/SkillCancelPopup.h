#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"

namespace selvane::keldwyn::ui {

// Open while an aimed skill waits for its target: it offers to cancel, and closes as soon as the
// waiting ends (cancelled, used on a target, or its tower gone).
class SkillCancelPopup : public Popup {
public:
    eng::Ref<core::TowerSkill> skill;

    void Init(core::TowerSkill& towerSkill) { skill = &towerSkill; }
    // Bound to its button.
    void Cancel();

    // Listens to the skill's cancel once the base step has run.
    void Start() override;
    void Update() override;

protected:
    void OnSaveTriggered() override {}
};

}  // namespace selvane::keldwyn::ui
