/*
 * Drives focus, camera zoom and skill activation for towers and construction points, announcing
 * each step through events that the UI listens to. Focus and UnFocus act only on a real change of
 * isFocus, which keeps events paired and stops loops between skill cancelling and unfocusing.
 */
#include "game/Scripts/Game/Entities/Towers/TowerBrain.h"

#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"

namespace selvane::keldwyn::core {

namespace {

void Zoom(float ratio) {
    if (CameraController* camera = CameraController::Instance())
        camera->SetZoomCamera(ratio, TowerBrain::ZoomDuration);
}

}  // namespace

void TowerBrain::OnEntityClicked() {
    OnClicked.Invoke(*this);
}

void TowerBrain::Focus() {
    if (isFocus) return;
    isFocus = true;
    if (CameraController* camera = CameraController::Instance())
        camera->GoTo(Owner().Position(), FocusZoom, ZoomDuration, nullptr);
    onFocus.Invoke();
}

void TowerBrain::UnFocus() {
    if (!isFocus) return;
    // Cleared before DisableSkill, because a cancel that raises OnCancel calls UnFocus again, and
    // that nested call must return at once.
    isFocus = false;
    Zoom(FocusZoom);
    onUnfocus.Invoke();
    DisableSkill();
}

void TowerBrain::ActiveUpgrade(const TowerSO& towerSO) {
    Zoom(PreviewZoom);
    onUpgradeActive.Invoke(towerSO);
}

bool TowerBrain::ValidUpgrade(const TowerSO& /*towerSO*/) {
    UnFocus();
    return true;
}

void TowerBrain::CancelUpgrade() {
    UnFocus();
}

void TowerBrain::ActiveSkill(const SkillSO& skillSO) {
    TowerSkill* skill = GetSkill();
    // A skill without a target fires immediately, with no zoom, delay or OnSkillActive event.
    if (!skillSO.hasTargetRequired) {
        if (skill) skill->Activate();
        return;
    }
    Zoom(PreviewZoom);
    if (!skill) return;
    StartRoutine(ActivateLater(skill));
    onSkillActive.Invoke(skillSO);
}

eng::Routine TowerBrain::ActivateLater(eng::Ref<TowerSkill> skill) {
    co_await eng::Seconds(SkillActivationDelay);
    // The reference is resolved again after the wait, since the skill may be gone by then.
    if (TowerSkill* s = skill.Get()) s->Activate();
}

void TowerBrain::DisableSkill() {
    if (TowerSkill* skill = GetSkill()) skill->Cancel();
}

void TowerBrain::OnEnable() {
    if (TowerSkill* skill = GetSkill()) skillConnection += skill->OnCancel.Add(this, [this] { UnFocus(); });
}

void TowerBrain::OnDisable() {
    skillConnection.Clear();
}

}  // namespace selvane::keldwyn::core
