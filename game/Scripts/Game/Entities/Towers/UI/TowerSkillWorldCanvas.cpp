/*
 * Swaps between a tower's skill button and its cancel button by polling the skill every frame.
 * Start builds the button once; Update shows cancel exactly while the skill is activated.
 */
#include "game/Scripts/Game/Entities/Towers/UI/TowerSkillWorldCanvas.h"

#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

void TowerSkillWorldCanvas::Awake() {
    if (eng::Object* cancel = cancelBtn.Get()) cancel->SetActive(false);
}

void TowerSkillWorldCanvas::Start() {
    eng::Object* parent = skillParent.Get();
    if (!parent) return;
    Utils::ClearChildrenOfParent<TowerSkillBtn>(*parent);
    if (TowerSkill* skill = towerSkill.Get())
        iTowerSkill = TowerSkillBtn::Create(*parent, skill->SkillSO(), skill);
}

void TowerSkillWorldCanvas::Update() {
    const TowerSkill* skill = towerSkill.Get();
    const bool waiting = skill && skill->IsActivated();
    // SetActive is called only when visibility has to change, not every frame.
    if (eng::Object* cancel = cancelBtn.Get(); cancel && cancel->IsShown() != waiting)
        cancel->SetActive(waiting);
    // The button is the inverse of cancel, so being equal to waiting means it is wrong.
    if (eng::Object* parent = skillParent.Get(); parent && parent->IsShown() == waiting)
        parent->SetActive(!waiting);
}

void TowerSkillWorldCanvas::CancelSkillBtnClicked() {
    if (TowerSkill* skill = towerSkill.Get()) skill->Cancel();
}

}  // namespace selvane::keldwyn::core
