/*
 * Closes on the skill's cancel event, or from Update once the skill reference is empty.
 */
#include "game/Scripts/Canvas/GameScene/Popup/ActionCancel/SkillCancelPopup.h"

namespace selvane::keldwyn::ui {

void SkillCancelPopup::Start() {
    Popup::Start();
    // The skill must be set through Init before this runs, or the popup does not hear the cancel.
    if (core::TowerSkill* s = skill.Get()) s->OnCancel.Add(this, [this] { Close(); });
}

// Does not close the popup directly; that follows from the skill's cancel event.
void SkillCancelPopup::Cancel() {
    if (core::TowerSkill* s = skill.Get()) s->Cancel();
}

void SkillCancelPopup::Update() {
    if (!skill) Close();
}

}  // namespace selvane::keldwyn::ui
