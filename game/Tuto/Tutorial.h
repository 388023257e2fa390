#pragma once

#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The battle tutorial's one-shot step triggers. The steps themselves come with the tutorial's own
// work; every caller reaches them through Instance(), which is absent in scenes without a tutorial.
class Tutorial : public SceneSingleton<Tutorial> {
public:
    void ActiveEliteOrc() {}
    void ActiveOrcCrystal() {}
    void ActiveHumanCrystal() {}
    void ActiveStructureManaStep() {}
    void ActiveConstructionStep(ClickHandler& /*focus*/) {}
    void ActiveDirectionStep(ClickHandler& /*focus*/) {}
    void ActiveUpgradeStep(ClickHandler& /*focus*/) {}
    void ActiveMountConstructionStep(ClickHandler& /*focus*/) {}
};

}  // namespace selvane::keldwyn::core
