/*
 * Shows one tower choice and keeps its price and colour current. Init stores the side and the
 * tower before UpdateUI reads them through GetElixirCost and HasElixir, and the refresh then
 * repeats each frame, so a changed price or elixir amount shows while the slot is open. A click
 * tests the elixir again before the event is raised.
 */
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerSlot.h"

#include "game/Scripts/Canvas/GameScene/Skills/TowerSkillBtn.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

namespace {

constexpr glm::vec4 kAffordable{1, 1, 1, 1};
constexpr glm::vec4 kShort{1, 0, 0, 1};

}  // namespace

void NewTowerSlot::Init(core::HumanPlayerManager& side, const core::TowerAsset& choice, bool upgrade) {
    playerManager = &side;
    tower = choice;
    isUpgrade = upgrade;
    if (eng::ui::Image* image = img.Get(); image && tower.towerSO) {
        image->sprite = tower.towerSO->uiSprite;
        // Follows the sprite change, because the native size comes from the sprite.
        image->SetNativeSize();
    }
    if (eng::Object* icon = upgradeIcon.Get()) icon->SetActive(isUpgrade);
    if (eng::ui::RectTransform* parent = skillParent.Get()) {
        core::Utils::ClearChildrenOfParent<core::TowerSkillBtn>(parent->Owner());
        // A picture of the skill the tower will carry: no skill to follow.
        core::TowerSkillBtn::Create(parent->Owner(), tower.skillSO.get(), nullptr);
    }
    UpdateUI();
}

int NewTowerSlot::GetElixirCost() const {
    const core::HumanPlayerManager* side = playerManager.Get();
    return side && tower.towerSO ? side->GetTowerElixirCost(*tower.towerSO) : 0;
}

bool NewTowerSlot::HasElixir() const {
    const core::HumanPlayerManager* side = playerManager.Get();
    const core::PlayerElixirModule* elixir = side ? side->PlayerElixirModule() : nullptr;
    // An exact match is enough: at a price of 5, 5.0 passes and 4.9 does not. A missing side or
    // elixir module counts as short.
    return elixir && elixir->CurrentValue() >= static_cast<float>(GetElixirCost());
}

void NewTowerSlot::UpdateUI() {
    eng::ui::Text* text = costText.Get();
    if (!text) return;
    text->text = std::to_string(GetElixirCost());
    text->color = HasElixir() ? kAffordable : kShort;
}

void NewTowerSlot::OnClick() {
    if (HasElixir()) onValidClickEvent.Invoke();
}

}  // namespace selvane::keldwyn::ui
