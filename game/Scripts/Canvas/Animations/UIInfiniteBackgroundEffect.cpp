/*
 * Adds moveVector times the frame's duration to the texture origin, so the scroll speed does not
 * depend on the frame rate; without an image it does nothing.
 */
#include "game/Scripts/Canvas/Animations/UIInfiniteBackgroundEffect.h"

namespace selvane::keldwyn::ui {

void UIInfiniteBackgroundEffect::Update() {
    eng::ui::RawImage* image = rawImage.Get();
    if (!image) return;
    const glm::vec2 step = moveVector * GetWorld().DeltaTime();
    image->uvRect.x += step.x;
    image->uvRect.y += step.y;
}

}  // namespace selvane::keldwyn::ui
