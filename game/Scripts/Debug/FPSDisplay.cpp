/*
 * Shows a smoothed frame rate, so a single slow frame hardly moves the label.
 */
#include "game/Scripts/Debug/FPSDisplay.h"

#if KELDWYN_DEVELOPMENT

#include <cmath>
#include <string>

namespace selvane::keldwyn::core {

void FPSDisplay::Update() {
    // From 0, a steady 0.02 s gives 0.002 first: 500 FPS, falling toward 50.
    deltaTime += (GetWorld().GetTime().unscaledDeltaTime - deltaTime) * 0.1f;
    if (deltaTime <= 0 || !fpsText) return;
    fpsText->text = std::to_string(std::lround(1.0 / deltaTime)) + " FPS";
}

}  // namespace selvane::keldwyn::core

#endif
