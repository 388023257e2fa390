#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace selvane::keldwyn::ui {

// One language of the language popup: its flag, its name in itself, and a frame and a mark that
// show whether it is the selected one.
class LanguageSlotWidget : public eng::Component {
public:
    struct WidgetData {
        eng::loc::Locale Locale;
    };

    // Set in the template.
    eng::Ref<eng::ui::Image> frameImg;
    glm::vec4 selectedColor{1, 1, 1, 1};
    glm::vec4 defaultColor{1, 1, 1, 1};
    // Holds the flag; the template's placeholder flag is replaced by the language's own.
    eng::Ref<eng::Object> flagParent;
    eng::Ref<eng::ui::Text> languageTxt;
    eng::Ref<eng::Object> selectIcon;
    WidgetData widgetData;

    // The button on the entry's own object.
    eng::ui::Button* Button() const { return Owner().Get<eng::ui::Button>(); }

    // The flag from the scene's catalogue (none when it has none for the code) and the name.
    void InitFromData(WidgetData data);
    // The frame colour and the mark of the selected language.
    void UpdateGUI();
};

}  // namespace selvane::keldwyn::ui
