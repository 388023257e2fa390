#include "game/Scripts/Canvas/BaseGUI.h"

#include "game/Scripts/Canvas/Utils/SaveSignal.h"
#include "game/Scripts/Canvas/Utils/ToolkitSeams.h"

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
    if (Owner().IsActive()) OnSaveTriggered();
}

bool BaseGUI::IsInteractable() const {
    const auto* group = Owner().Get<InputGroup>();
    return group ? group->Interactable() : true;
}

void BaseGUI::SetInteractable(bool interactable) {
    if (auto* group = Owner().Get<InputGroup>()) group->SetInteractable(interactable);
}

void BaseGUI::SetHasSaveTriggerEvent(bool on) {
    hasSaveTriggerEvent = on;
    if (on) OnSaveTriggered();
}

}  // namespace selvane::keldwyn::ui
