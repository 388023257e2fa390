#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/InputGroup.h"

namespace selvane::keldwyn::ui {

// Holds the stage slots: once one starts its battle, no slot takes input until the scene changes.
class StageSlotManager : public eng::Component {
public:
    // Set in the scene: the input group of the slots.
    eng::Ref<eng::ui::InputGroup> canvasGroup;

    // Listens to every active slot below it.
    void Start() override;
};

}  // namespace selvane::keldwyn::ui
