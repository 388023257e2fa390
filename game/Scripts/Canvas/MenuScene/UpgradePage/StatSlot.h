#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::core {

// One line of the upgrade page's stats preview.
class StatSlot : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::ui::Text> valueText;

    void SetText(std::string value) {
        if (eng::ui::Text* t = valueText.Get()) t->text = std::move(value);
    }
};

}  // namespace selvane::keldwyn::core
