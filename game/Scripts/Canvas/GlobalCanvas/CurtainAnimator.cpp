/*
 * Turns curtain triggers into a fade of the cover's alpha, with one fade at a time. Each valid
 * trigger is recorded and replaces the running fade, even when no cover is set.
 */
#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/InputGroup.h"

namespace selvane::keldwyn::ui {

void CurtainAnimator::SetTrigger(std::string_view trigger) {
    if (trigger != "OnClose" && trigger != "OnOpen") {
        eng::Log::Error("Curtain has no trigger " + std::string(trigger));
        return;
    }
    triggers.emplace_back(trigger);
    covering = trigger == "OnClose";
    fade.Kill();
    eng::Object* c = cover.Get();
    if (!c) return;
    auto* group = c->Get<eng::ui::InputGroup>();
    // The cover must be active to be seen fading in; when opening, it stays active until the fade
    // completes.
    if (covering) c->SetActive(true);
    // Without an input group there is no alpha to fade, so the cover switches at once.
    if (!group) {
        c->SetActive(covering);
        return;
    }
    // Input is blocked or released as the fade starts, not when it ends.
    group->blocksRaycasts = covering;
    const eng::Ref<eng::Object> coverRef = c;
    const bool closing = covering;
    fade = eng::Fade(eng::TweenManager::Of(GetWorld()), *group, covering ? 1.0f : 0.0f, fadeDuration)
               .SetEase(eng::Ease::Linear)
               .SetUpdate(true)
               .OnComplete([coverRef, closing] {
                   if (!closing)
                       if (eng::Object* o = coverRef.Get()) o->SetActive(false);
               });
}

void CurtainAnimator::OnDestroy() {
    fade.Kill();
}

}  // namespace selvane::keldwyn::ui
