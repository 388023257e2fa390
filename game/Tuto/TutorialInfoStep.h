#pragma once

#include "engine/core/Engine.h"
#include "game/Tuto/TutoInfoPopup.h"

namespace selvane::keldwyn::core {

// Holds an information page's template in a scene; it switches itself off whenever it is switched
// on and does nothing else.
class TutorialInfoStep : public eng::Component {
public:
    eng::TemplateRef pfturoInfoPopup;

    void OnEnable() override { Owner().SetActive(false); }
};

}  // namespace selvane::keldwyn::core
