#pragma once

#include "engine/ui/Graphic.h"
#include "game/Scripts/Tweens/ValueTween.h"

namespace selvane::keldwyn::core {

// Shows the animated value as a whole number (truncated toward zero).
class TextTween : public ValueTween {
public:
    // Takes the text on its own object when the template sets none.
    void Awake() override;

    eng::Ref<eng::ui::Text> text;

protected:
    void OnProgessValue(float progressValue) override;
};

}  // namespace selvane::keldwyn::core
