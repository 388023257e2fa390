/*
 * Finds the parent's button once at start and listens to its clicks. The emitter is looked up at
 * each click, so one that has gone makes no sound.
 */
#include "game/Scripts/Canvas/Audio/UIButtonSound.h"

#include "engine/ui/Widgets.h"

namespace selvane::keldwyn::ui {

void UIButtonSound::Start() {
    eng::Object* parent = Owner().Parent();
    auto* button = parent ? parent->Get<eng::ui::Button>() : nullptr;
    if (!button) return;
    button->onClick.Add(this, [this] {
        if (core::SoundFXEmitter* emitter = sfx.Get()) emitter->PlaySoundFX();
    });
}

}  // namespace selvane::keldwyn::ui
