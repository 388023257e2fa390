#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/Scripts/Game/Entities/UnitController.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::ui {

// The unit card of the battle page (battle price, affordability, hold to repeat) and of the
// upgrade screens (level, level frame, upgrade icon, base price, gold price).
class UnitCard : public eng::Component,
                 public eng::ui::IPointerDownHandler,
                 public eng::ui::IPointerUpHandler,
                 public eng::ui::IPointerExitHandler {
public:
    // Set in the template. The unit the card stands for: its definition gives the id and price, and
    // its template (none for a unit without one yet) holds its controller.
    std::shared_ptr<const ::UnitSO> unitSO;
    eng::TemplateRef pfUnit;
    eng::Ref<eng::Object> content;
    eng::Ref<eng::ui::Text> elixirCostText;
    eng::Ref<tween::ScaleTween> elixirCostScaleTween;
    eng::Ref<eng::ui::Button> button;
    // Overlay showing the elixir still missing.
    eng::Ref<eng::ui::Image> loading;
    eng::Ref<eng::ui::Image> levelFrame;
    std::string levelDefaultSprite;
    std::string levelMaxSprite;
    eng::Ref<eng::ui::Text> levelValueText;
    eng::Ref<eng::Object> upgradeIcon;
    eng::Ref<eng::Object> selectionFrame;
    eng::Ref<eng::ui::Image> frame;
    // Game time per repeated request while held.
    float holdingSpawnDuration = 0.25f;
    // Set by the battle page; empty on the menu screens.
    eng::Ref<core::HumanPlayerManager> playerManager;

    int Id() const { return unitSO ? unitSO->id : 0; }
    const std::shared_ptr<const ::UnitSO>& UnitSO() const { return unitSO; }
    // The controller of the unit's template, read from a copy made under the card on first use and
    // kept hidden, so none of its parts ever runs; null without a template.
    core::UnitController* UnitController();
    // One summon request (battle) or a selection (menus).
    eng::Event<>& OnClickEvent() { return onClickEvent; }
    bool IsHolding() const { return isHolding; }
    // The price the card shows now.
    int GameElixirCost() const { return gameElixirCost; }

    bool IsInteractable() const { return isActive; }
    void SetInteractable(bool on);

    void Init(core::HumanPlayerManager& side);
    // The battle refresh: price, its pulse, colour and the missing-elixir overlay.
    void GameUpdateUI();
    int GetLevel() const;
    int GetBaseElixirCost() const;
    void UpdateBaseElixirCost();
    bool HasElixirCost() const;
    void DisplayLevel();
    void DisplaySelectionFrame(bool state);
    int GetGoldCost() const;
    void DisplayUpgradeIcon();
    // Bound to the button's click: a request, unless the press was a hold.
    void OnClick();

    void OnPointerDown(eng::ui::PointerEventData& e) override;
    void OnPointerUp(eng::ui::PointerEventData& e) override;
    void OnPointerExit(eng::ui::PointerEventData& e) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool CanBeHeld() const;
    void Pulse(float endScale);

    eng::Event<> onClickEvent;
    eng::Ref<core::UnitController> unitController;
    bool isActive = true;
    bool isHolding = false;
    float holdingSpawnTime = 0;
    int gameElixirCost = 0;
};

}  // namespace selvane::keldwyn::ui
