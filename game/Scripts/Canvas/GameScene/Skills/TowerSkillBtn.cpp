/*
 * Builds skill buttons from the template catalogue and redraws them each frame from the charge of
 * their skill. Create attaches the skill after instantiating the template; Update then takes over
 * whether the button can be clicked, its time text, its fill and its pulse. Without a skill Update
 * returns at once, so a picture keeps its idle look.
 */
#include "game/Scripts/Canvas/GameScene/Skills/TowerSkillBtn.h"

#include <algorithm>
#include <cstdio>

#include "game/Scripts/Session/GUIAssets.h"

namespace selvane::keldwyn::core {

bool TowerSkillBtn::IsInteractable() const {
    const eng::ui::Button* button = btn.Get();
    return button && button->interactable;
}

void TowerSkillBtn::SetInteractable(bool interactable) {
    if (eng::ui::Button* button = btn.Get()) button->interactable = interactable;
}

TowerSkillBtn* TowerSkillBtn::Create(eng::Object& parent, const core::SkillSO* skillSO, TowerSkill* skill) {
    const ui::GUIAssets* assets = ui::GUIAssets::Instance();
    const eng::TemplateRef pf = assets && skillSO ? assets->GetTowerSkillBtnById(skillSO->id) : nullptr;
    if (!pf) return nullptr;
    eng::Object& made = parent.GetWorld().Instantiate(*pf, &parent);
    TowerSkillBtn* button = made.Get<TowerSkillBtn>();
    if (!button) {
        eng::Log::Error("Skill button template " + pf->name + " has no TowerSkillBtn");
        // The instance is already under the parent, so it is removed rather than left as a button
        // nobody can use.
        parent.GetWorld().Destroy(made);
        return nullptr;
    }
    button->SetInteractable(false);
    button->SetTowerSkill(skill);
    return button;
}

std::string TowerSkillBtn::FormatTimeLeft(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

void TowerSkillBtn::Awake() {
    SetInteractable(false);
    if (eng::ui::Text* text = timeLeftText.Get()) text->Owner().SetActive(false);
    if (eng::ui::Image* loading = loadingImg.Get()) loading->fillAmount = 0;
}

void TowerSkillBtn::Update() {
    const TowerSkill* skill = towerSkill.Get();
    if (!skill) return;
    const bool charged = skill->HasSkillUnlocked();
    SetInteractable(charged);
    if (eng::ui::Text* text = timeLeftText.Get()) {
        text->Owner().SetActive(!charged);
        if (!charged) text->text = FormatTimeLeft(skill->GetSkillTimeLeft());
    }
    eng::ui::Image* loading = loadingImg.Get();
    if (!loading) return;
    // The fill is the share left: a duration of 10 and a skill time of 4 give 1 - 0.4 = 0.6, and a
    // time past 10 is clamped to 0.
    const float duration = skill->SkillSO() ? skill->SkillSO()->duration : 0;
    // Nothing to charge (a skill without a charge time) reads as charged.
    loading->fillAmount = duration > 0 ? std::clamp(1 - skill->GetSkillTime() / duration, 0.0f, 1.0f) : 0;
    tween::ScaleTween* pulse = scaleTween.Get();
    if (!pulse) return;
    // Comparing with exactly 0 works because the clamp and the no-duration case both yield a true
    // 0. The IsRunning checks keep the pulse from restarting every frame.
    if (loading->fillAmount == 0) {
        if (!pulse->IsRunning()) pulse->StartSequence();
    } else if (pulse->IsRunning()) {
        pulse->StopSequence();
    }
}

}  // namespace selvane::keldwyn::core
