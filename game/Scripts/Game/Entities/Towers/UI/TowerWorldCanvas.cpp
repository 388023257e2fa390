/*
 * Connects a tower's brain to the canvas above it: the skill button hides during focus, the
 * loading bar follows progress, and an announced skill is remembered until it is validated or
 * cancelled. Listeners live only while the canvas is enabled.
 */
#include "game/Scripts/Game/Entities/Towers/UI/TowerWorldCanvas.h"

#include "game/Scripts/Canvas/GameScene/Skills/TowerSkillBtn.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

namespace {

void Show(const eng::Ref<eng::Object>& object, bool show) {
    if (eng::Object* o = object.Get()) o->SetActive(show);
}

}  // namespace

void TowerWorldCanvas::OnEnable() {
    TowerBrain* brain = towerBrain.Get();
    if (!brain) return;
    brainConnections += brain->OnFocus().Add(this, [this] { Show(skillParent, false); });
    brainConnections += brain->OnUnfocus().Add(this, [this] { Show(skillParent, true); });
    brainConnections += brain->OnSkillActive().Add(this, [this](const core::SkillSO& s) { skillSO = s; });
    // The bar appears with the first progress report.
    brainConnections += brain->OnLoadingProgress.Add(this, [this](float progress) {
        if (eng::ui::Slider* bar = loading.Get()) {
            bar->Owner().SetActive(true);
            bar->SetValue(progress);
        }
    });
}

void TowerWorldCanvas::OnDisable() {
    brainConnections.Clear();
}

void TowerWorldCanvas::Start() {
    TowerBrain* brain = towerBrain.Get();
    if (eng::Object* parent = skillParent.Get()) {
        // Old buttons are cleared first, so only the one for the real skill remains.
        Utils::ClearChildrenOfParent<TowerSkillBtn>(*parent);
        if (TowerSkill* skill = brain ? brain->GetSkill() : nullptr)
            TowerSkillBtn::Create(*parent, skill->SkillSO(), skill);
    }
    const ::GameManager* match = ::GameManager::Instance();
    // Without a manager the main team counts as Human; a canvas of another team, or without a
    // brain, removes itself.
    const Team mainTeam = match ? match->GetMainTeam() : Team::Human;
    if (!brain || brain->GetTeam() != mainTeam) GetWorld().Destroy(Owner());
}

void TowerWorldCanvas::ValidateBtnClicked() {
    if (!skillSO) return;
    // Copied and cleared before the call, because activating an aimed skill raises OnSkillActive,
    // whose listener stores skillSO again; clearing afterwards would wipe that new value.
    const core::SkillSO pending = *skillSO;
    skillSO.reset();
    if (TowerBrain* brain = towerBrain.Get()) brain->ActiveSkill(pending);
}

void TowerWorldCanvas::CancelBtnClicked() {
    if (!skillSO) return;
    skillSO.reset();
    if (TowerBrain* brain = towerBrain.Get()) brain->DisableSkill();
}

}  // namespace selvane::keldwyn::core
