/*
 * Moves the single battle-wide focus to the tapped element. A tap passes the world-click block and
 * the team check, releases the previous element, then focuses this one and raises OnFocusEvent.
 * The focused element is static, so all handlers share it.
 */
#include "game/Scripts/Game/Entities/Towers/TowerClickFocusHandler.h"

#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Entities/EntityController.h"
#include "game/Scripts/Game/Entities/Towers/IFocus.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

void TowerClickFocusHandler::ResetFocus() {
    if (eng::Object* focused = currentFocusElement.Get()) {
        if (IFocus* focus = focused->Get<IFocus>()) focus->UnFocus();
    }
    currentFocusElement.Reset();
}

void TowerClickFocusHandler::OnEnable() {
    if (ClickHandler* click = Get<ClickHandler>())
        clickConnection += click->OnClickAction.Add(this, [this] { HandleClick(); });
}

void TowerClickFocusHandler::OnDisable() {
    clickConnection.Clear();
}

void TowerClickFocusHandler::HandleClick() {
    const GameManager* match = GameManager::Instance();
    if (!match || match->BlockWorldClick) return;
    const EntityController* entity = Get<EntityController>();
    IFocus* focus = Get<IFocus>();
    // These checks come before ResetFocus, so a rejected tap leaves the current focus untouched.
    if (!entity || !focus || entity->GetTeam() != match->GetMainTeam()) return;
    // The focused element itself is unfocused and focused again: the camera comes back to it and
    // its popup opens anew.
    ResetFocus();
    // Recorded before Focus runs, so its listeners already see the new element.
    currentFocusElement = &Owner();
    focus->Focus();
    OnFocusEvent.Invoke();
}

}  // namespace selvane::keldwyn::core
