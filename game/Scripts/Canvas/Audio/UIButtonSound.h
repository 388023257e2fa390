#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Audio/SoundFXEmitter.h"

namespace selvane::keldwyn::ui {

// Plays its effect on every click of the button on its PARENT object; without one it does nothing.
class UIButtonSound : public eng::Component {
public:
    void Start() override;

    eng::Ref<core::SoundFXEmitter> sfx;
};

}  // namespace selvane::keldwyn::ui
