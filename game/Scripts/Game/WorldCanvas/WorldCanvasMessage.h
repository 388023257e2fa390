#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

// A floating number over the battlefield: it rises and drifts a little, shrinks away and goes,
// 1.3 s of game time after it appeared.
class WorldCanvasMessage : public eng::Component {
public:
    // Set in the template; the shadow, when there is one, is a dark copy under the message that
    // keeps it readable on light ground.
    eng::Ref<eng::ui::Text> message;
    eng::Ref<eng::ui::Text> shadow;

    void SetData(const std::string& text, float fontSize, glm::vec4 color);
    // Rises by 2.5 to 3 units (and up to half a unit sideways) in 1 s, then shrinks away in 0.3 s.
    void PlayAnimation();

    void Start() override { PlayAnimation(); }
    void OnDestroy() override { sequence.Kill(); }

private:
    eng::Sequence sequence;
};
