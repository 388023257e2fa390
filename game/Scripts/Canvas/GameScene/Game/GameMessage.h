#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::ui {

// A banner of the battle (a new wave); its template animates and removes it.
class GameMessage : public eng::Component {
public:
    // Set in the template.
    eng::Ref<eng::ui::Text> text;

    void SetText(const std::string& value) {
        if (eng::ui::Text* t = text.Get()) t->text = value;
    }
};

}  // namespace selvane::keldwyn::ui
