#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::core {

// The language button of the settings: the selected language's flag and name; a tap opens the
// language popup, and a choice there redraws the button.
class LanguageSelectionBtn : public eng::Component {
public:
    // Set in the template.
    eng::Ref<eng::Object> flagParent;
    eng::Ref<eng::ui::Text> languageTxt;
    eng::TemplateRef pfLanguagePopup;

    void Start() override { UpdateGUI(); }

    // Bound to the button.
    void BtnClicked();
    void UpdateGUI();
};

}  // namespace selvane::keldwyn::core
