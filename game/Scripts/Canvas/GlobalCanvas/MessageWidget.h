#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputGroup.h"

namespace selvane::keldwyn::ui {

// One toast: pops in, holds for `duration`, fades out and removes itself, all in game time.
class MessageWidget : public eng::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // Shows the localised string in the current language.
    void SetLocalizedString(const eng::loc::LocalizedString& ls);
    // Shows a plain text; the binder is switched off so it does not write over it.
    void SetText(const std::string& text);

    // Set in the template.
    eng::Ref<eng::ui::InputGroup> canvasGroup;
    eng::Ref<eng::loc::LocalizedText> lse;
    float duration = 2;

private:
    eng::Sequence sequence;
};

}  // namespace selvane::keldwyn::ui
