/*
 * Hooks one listener to each slot's start event, which StageSlot raises before it asks for the
 * scene change.
 */
#include "game/Scripts/Canvas/MenuScene/AdventurePage/StageSlotManager.h"

#include "game/Scripts/Canvas/MenuScene/AdventurePage/StageSlot.h"

namespace selvane::keldwyn::ui {

void StageSlotManager::Start() {
    for (StageSlot* slot : Owner().GetAllInChildren<StageSlot>())
        slot->OnBattleStartEvent.Add(this, [this] {
            if (eng::ui::InputGroup* group = canvasGroup.Get()) group->interactable = false;
        });
}

}  // namespace selvane::keldwyn::ui
