#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

// The speed toggle: one group of objects per speed level, the current level's shown.
class TimeScaleBtn : public eng::Component {
public:
    // Set in the template; only the groups are used.
    eng::Ref<eng::ui::Image> img;
    std::vector<eng::Ref<eng::Object>> groups;
    std::vector<std::string> levelSpriteList;

    // Bound to its button: the next speed level, back to 1 after the highest.
    void OnClick();
    void UpdateUI();

    void Start() override { UpdateUI(); }
};
