/*
 * Runs a unit card from two kinds of screen. In battle, Init supplies the human side, and the
 * refresh in each frame compares the side's price with the last one shown, then updates pulse,
 * colour, text and overlay. On the menus there is no side, so the screen calls the level, price
 * and upgrade methods itself. Clicks and holds end in the same click event, which the card's owner
 * listens to; the card never summons or pays by itself.
 */
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"

#include <algorithm>
#include <string>

#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::ui {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

}  // namespace

core::UnitController* UnitCard::UnitController() {
    if (core::UnitController* known = unitController.Get()) return known;
    if (!pfUnit) return nullptr;
    eng::Object& hidden = GetWorld().Create("UnitPreview", &Owner());
    // The parent is switched off before the copy is made beneath it; in the other order the unit's
    // parts could start running inside the card.
    hidden.SetActive(false);
    eng::Object& copy = GetWorld().Instantiate(*pfUnit, &hidden);
    unitController = copy.Get<core::UnitController>();
    return unitController.Get();
}

void UnitCard::SetInteractable(bool on) {
    if (on == isActive) return;
    isActive = on;
    if (button) button->interactable = on;
}

void UnitCard::Init(core::HumanPlayerManager& side) {
    playerManager = &side;
    GameUpdateUI();
}

void UnitCard::Pulse(float endScale) {
    if (!elixirCostScaleTween) return;
    elixirCostScaleTween->Init(1, endScale);
}

void UnitCard::GameUpdateUI() {
    core::HumanPlayerManager* side = playerManager.Get();
    // Without a side the method stops before the price text, so the base price written by
    // UpdateBaseElixirCost survives the refresh in each frame.
    if (!side) {
        if (loading) loading->fillAmount = 0;
        return;
    }
    const int cost = side->GetSoldierElixirCost(Id());
    // A price going from 5 to 4 pulses towards 0.7, and one from 4 to 5 towards 1.3. The stored
    // price must be replaced after this comparison but before HasElixirCost, which reads it.
    if (cost < gameElixirCost) {
        Pulse(0.7f);
    } else if (cost > gameElixirCost) {
        Pulse(1.3f);
    }
    gameElixirCost = cost;
    if (elixirCostText) elixirCostText->color = HasElixirCost() ? kWhite : kRed;
    // The overlay covers the missing share of the price: with cost 4 and 3 elixir it fills 0.25,
    // and with 6 elixir the negative result is clamped to 0.
    if (loading) {
        const core::PlayerElixirModule* elixir = side->PlayerElixirModule();
        const float current = elixir ? elixir->CurrentValue() : 0;
        // A free unit has nothing missing.
        loading->fillAmount =
            gameElixirCost > 0 ? std::clamp(1 - current / static_cast<float>(gameElixirCost), 0.0f, 1.0f) : 0;
    }
    if (elixirCostText) elixirCostText->text = std::to_string(gameElixirCost);
}

int UnitCard::GetLevel() const {
    core::SaveController* save = core::SaveController::Instance();
    // Without a save the card counts as level 1, which also sets the base price and the gold
    // price.
    return save ? save->GetEntityLevel(Id()) : 1;
}

int UnitCard::GetBaseElixirCost() const {
    if (!unitSO) return 0;
    return core::GameConfig::GetBaseElixirCost(Id(), unitSO->elixirCost, GetLevel());
}

void UnitCard::UpdateBaseElixirCost() {
    if (elixirCostText) elixirCostText->text = std::to_string(GetBaseElixirCost());
}

bool UnitCard::HasElixirCost() const {
    const core::HumanPlayerManager* side = playerManager.Get();
    const core::PlayerElixirModule* elixir = side ? side->PlayerElixirModule() : nullptr;
    return elixir && elixir->CurrentValue() >= static_cast<float>(gameElixirCost);
}

void UnitCard::DisplayLevel() {
    const int level = GetLevel();
    if (levelFrame) {
        levelFrame->Owner().SetActive(true);
        levelFrame->sprite = level < core::GameConfig::EntityMaxLevel ? levelDefaultSprite : levelMaxSprite;
    }
    if (levelValueText) levelValueText->text = std::to_string(level);
}

void UnitCard::DisplaySelectionFrame(bool state) {
    if (selectionFrame) selectionFrame->SetActive(state);
}

// The price belongs to the next level: a card at level 3 asks for the cost of level 4.
int UnitCard::GetGoldCost() const {
    return core::GameConfig::GetEntityGoldCost(GetLevel() + 1);
}

void UnitCard::DisplayUpgradeIcon() {
    const core::SaveController* save = core::SaveController::Instance();
    const bool affordable = save && save->Gold() >= GetGoldCost();
    if (upgradeIcon) upgradeIcon->SetActive(affordable);
    if (frame) frame->color = affordable ? kGreen : kWhite;
}

void UnitCard::OnClick() {
    if (!isHolding) onClickEvent.Invoke();
}

bool UnitCard::CanBeHeld() const {
    return isActive && (!button || button->IsInteractable());
}

void UnitCard::OnPointerDown(eng::ui::PointerEventData&) {
    if (CanBeHeld()) isHolding = true;
}

void UnitCard::OnPointerUp(eng::ui::PointerEventData&) {
    isHolding = false;
}

// Sliding off the card ends the hold, even with the finger still down.
void UnitCard::OnPointerExit(eng::ui::PointerEventData&) {
    isHolding = false;
}

// A card switched off during a press may not get its pointer-up, and would otherwise go on
// repeating when shown again.
void UnitCard::OnDisable() {
    isHolding = false;
}

void UnitCard::Start() {
    // Gives the refresh below a price to compare with; against the initial 0, any positive price
    // would pulse as a rise.
    gameElixirCost = GetBaseElixirCost();
    GameUpdateUI();
}

void UnitCard::Update() {
    // A page locked under a held finger (the match ended) stops the repeats.
    if (isHolding && !CanBeHeld()) isHolding = false;
    if (isHolding) {
        holdingSpawnTime += GetWorld().DeltaTime();
        if (holdingSpawnTime >= holdingSpawnDuration) {
            // Restarts from 0 instead of keeping the excess, so a long frame sends one request,
            // not several. With the default 0.25, the first repeat comes a quarter of a second
            // into the hold.
            holdingSpawnTime = 0;
            onClickEvent.Invoke();
        }
    } else {
        holdingSpawnTime = 0;
    }
    GameUpdateUI();
}

}  // namespace selvane::keldwyn::ui
