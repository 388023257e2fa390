/*
 * Fills the popup from a tower's upgrades and skill, and turns a click into a preview with a
 * question to confirm, or into a fired skill. SetCreateTowerData has to come first: it stores the
 * weak tower reference that placement, both click handlers and the frame check read.
 * CloseByActionId drops the tower's subscriptions, and its action id decides whether the tower
 * loses its focus.
 */
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerPopup.h"

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Popup/ActionCancel/SkillCancelPopup.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerSlot.h"
#include "game/Scripts/Canvas/GameScene/Popup/TowerValidation/TowerValidationPopup.h"
#include "game/Scripts/Canvas/GameScene/Skills/TowerSkillBtn.h"
#include "game/Scripts/Canvas/Utils/ScreenAnchor.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

namespace {

Page* CurrentPage() {
    const GUIManager* manager = GUIManager::Instance();
    return manager ? manager->CurrentPage() : nullptr;
}

}  // namespace

void NewTowerPopup::SetCreateTowerData(core::TowerBrain& brain) {
    towerBrain = &brain;
    // Needs towerBrain set just above, since the position is read from it.
    SetContentPosition();
    if (eng::ui::RectTransform* slots = slotParent.Get())
        core::Utils::ClearChildrenOfParent<NewTowerSlot>(slots->Owner());
    const ::GameManager* match = ::GameManager::Instance();
    core::HumanPlayerManager* human = match ? match->HumanPlayer() : nullptr;
    if (!human) {
        Close();
        return;
    }
    // Both a disabled tower and a lost focus end the popup; the handles are kept so that closing
    // can drop them.
    towerConnections += brain.OnGameObjectDisabled().Add(this, [this] { OnTargetDisabled(); });
    towerConnections += brain.OnUnfocus().Add(this, [this] { OnTargetDisabled(); });

    const auto upgrades = brain.GetUpgrades();
    if (eng::ui::GridLayoutGroup* layout = grid.Get()) {
        using Constraint = eng::ui::GridLayoutGroup::Constraint;
        const std::size_t n = upgrades.size();
        // One choice is laid out by rows with spacing 100 by 250. Two choices go by columns with
        // 200 by 150, and three with 100 by 150.
        layout->constraint = n == 1 ? Constraint::FixedRowCount : Constraint::FixedColumnCount;
        layout->spacing = n == 1 ? OneChoiceSpacing : n == 2 ? TwoChoicesSpacing : OtherSpacing;
    }
    if (eng::ui::RectTransform* slots = slotParent.Get(); slots && pfSlot) {
        const bool isUpgrade = brain.IsUpgrade();
        for (const core::TowerAsset& upgrade : upgrades) {
            NewTowerSlot* slot = GetWorld().Instantiate(*pfSlot, &slots->Owner()).Get<NewTowerSlot>();
            if (!slot) continue;
            slot->Init(*human, upgrade, isUpgrade);
            // The handler keeps its own shared pointer to the definition, so it does not depend on
            // the local list of upgrades.
            slot->OnValidClickEvent().Add(this, [this, choice = upgrade.towerSO] { HandleChoice(choice); });
        }
    }
    // Comes last because a charged skill fires at once and closes the popup that was just filled.
    CreateSkillSection(brain);
}

// Closes with action 1 so that the tower keeps its focus, then gives the tower and the choice to
// the confirmation popup before the tower activates the upgrade. Does nothing if the tower is
// gone.
void NewTowerPopup::HandleChoice(const std::shared_ptr<const core::TowerSO>& choice) {
    core::TowerBrain* brain = towerBrain.Get();
    if (!brain || !choice) return;
    CloseByActionId(1);
    Page* page = CurrentPage();
    auto* validation =
        page ? page->CreateNewPopup<core::TowerValidationPopup>(pfTowerValidationPopup) : nullptr;
    if (validation) validation->SetCreateTowerData(*brain, choice);
    brain->ActiveUpgrade(*choice);
}

void NewTowerPopup::CreateSkillSection(core::TowerBrain& brain) {
    if (eng::ui::RectTransform* parent = skillParent.Get())
        core::Utils::ClearChildrenOfParent<core::TowerSkillBtn>(parent->Owner());
    // Hidden until a button exists, so each early return below leaves no empty section on screen.
    if (eng::Object* section = skillSection.Get()) section->SetActive(false);
    core::TowerSkill* skill = brain.GetSkill();
    if (!skill || !skill->SkillSO()) return;
    if (skill->HasSkillUnlocked()) {
        FireSkill(brain, *skill);
        return;
    }
    eng::ui::RectTransform* parent = skillParent.Get();
    core::TowerSkillBtn* button =
        parent ? core::TowerSkillBtn::Create(parent->Owner(), skill->SkillSO(), skill) : nullptr;
    if (!button) return;
    if (eng::Object* section = skillSection.Get()) section->SetActive(true);
    // Held as a reference and looked up again on the click, because the skill or its tower may be
    // gone by then.
    eng::Ref<core::TowerSkill> fired = skill;
    button->OnValidClickEvent().Add(this, [this, fired] {
        core::TowerBrain* owner = towerBrain.Get();
        if (core::TowerSkill* s = fired.Get(); s && owner) FireSkill(*owner, *s);
    });
}

void NewTowerPopup::FireSkill(core::TowerBrain& brain, core::TowerSkill& skill) {
    // A copy: the skill asset may go with its tower while the popups change.
    const core::SkillSO skillSO = *skill.SkillSO();
    brain.ActiveSkill(skillSO);
    // A skill without a target is finished here, so the plain close also unfocuses the tower.
    if (!skillSO.hasTargetRequired) {
        Close();
        return;
    }
    // The tower keeps its focus while the player picks the target.
    CloseByActionId(1);
    Page* page = CurrentPage();
    if (auto* cancel = page ? page->CreateNewPopup<SkillCancelPopup>(pfSkillCancelPopup) : nullptr)
        cancel->Init(skill);
}

void NewTowerPopup::CloseByActionId(int actionId) {
    if (Owner().IsDestroying()) return;
    // Unsubscribed first: the unfocus below would close this popup again through its OnUnfocus.
    towerConnections.Clear();
    // A local copy, so the unfocus after the base close reads no member of this popup.
    eng::Ref<core::TowerBrain> brain = towerBrain;
    Popup::CloseByActionId(actionId);
    if (core::TowerBrain* b = brain.Get(); b && actionId == 0) b->UnFocus();
}

void NewTowerPopup::SetContentPosition() {
    core::TowerBrain* brain = towerBrain.Get();
    eng::ui::RectTransform* rect = popupTransform.Get();
    if (brain && rect) PlaceOverWorldPosition(*rect, brain->Owner().Position());
}

void NewTowerPopup::LateUpdate() {
    const core::TowerBrain* brain = towerBrain.Get();
    // A tower that still exists but is inactive counts as gone.
    if (!brain || !brain->Owner().IsActive()) {
        Close();
        return;
    }
    SetContentPosition();
}

}  // namespace selvane::keldwyn::ui
