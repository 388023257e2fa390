/*
 * Drives the refreshing and closing of a screen. OnSaveTriggered is the one rebuild hook: it runs
 * at start, on the save signal while the screen is active and its flag is on, and when the screen
 * is shown or the flag is switched on. A derived screen that overrides Start must call this one,
 * or it gets neither the subscription nor the first refresh.
 */
#include "game/Scripts/Canvas/BaseGUI.h"

#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/Utils/SaveSignal.h"

namespace selvane::keldwyn::ui {

void BaseGUI::Start() {
    if (eng::Event<>* signal = SaveSignal()) {
        signal->Add(this, [this] {
            if (!Disable() && hasSaveTriggerEvent) OnSaveTriggered();
        });
    }
    OnSaveTriggered();
}

void BaseGUI::CloseByActionId(int actionId) {
    if (closing || Owner().IsDestroying()) return;
    // Set before the listeners run, so a listener that closes the screen again does not raise
    // onClose twice.
    closing = true;
    GetWorld().Destroy(Owner());
    onClose.Invoke(actionId);
}

bool BaseGUI::Disable() const {
    return !Owner().IsActive();
}

void BaseGUI::SetDisable(bool disable) {
    if (Owner().IsShown() == !disable) return;
    Owner().SetActive(!disable);
    // A screen switched on under an inactive parent is still inactive, so it is not rebuilt here.
    if (Owner().IsActive()) OnSaveTriggered();
}

bool BaseGUI::IsInteractable() const {
    const auto* group = Owner().Get<eng::ui::InputGroup>();
    return group ? group->interactable : true;
}

void BaseGUI::SetInteractable(bool interactable) {
    if (auto* group = Owner().Get<eng::ui::InputGroup>()) group->interactable = interactable;
}

void BaseGUI::SetHasSaveTriggerEvent(bool on) {
    hasSaveTriggerEvent = on;
    if (on) OnSaveTriggered();
}

}  // namespace selvane::keldwyn::ui
