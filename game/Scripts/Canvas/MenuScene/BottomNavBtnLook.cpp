/*
 * Eases one value between 0 and 1 towards the animator's "Selected" state and derives the looks of
 * plate, icon and label from it, with the lock's dimming laid on top. Start comes first: it
 * records the resting position that the icon's rise is added to.
 */
#include "game/Scripts/Canvas/MenuScene/BottomNavBtnLook.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace selvane::keldwyn::ui {

namespace {
constexpr float kLockedAlpha = 0.4f;
}  // namespace

void BottomNavBtnLook::Start() {
    if (eng::ui::Image* i = icon.Get())
        if (const auto* rect = i->Owner().Get<eng::ui::RectTransform>()) iconHome = rect->anchoredPosition;
    const eng::Animator* a = animator.Get();
    shown = a && a->IsInState("Selected") ? 1.0f : 0.0f;
}

void BottomNavBtnLook::LateUpdate() {
    const eng::Animator* a = animator.Get();
    const float target = a && a->IsInState("Selected") ? 1.0f : 0.0f;
    // At speed 12 a frame of 0.05 s closes 0.6 of the remaining gap; the cap at 1 keeps a long
    // frame from overshooting.
    shown += (target - shown) * std::min(1.0f, speed * GetWorld().DeltaTime());
    const bool locked = button && !button->IsUnlocked();
    if (eng::ui::Image* p = plate.Get()) p->color = glm::mix(plateColour, selectedPlateColour, shown);
    if (eng::ui::Image* i = icon.Get()) {
        i->color.a = locked ? kLockedAlpha : 1.0f;
        eng::Object& o = i->Owner();
        o.SetLocalScale(glm::vec3(glm::mix(1.0f, selectedScale, shown)));
        if (auto* rect = o.Get<eng::ui::RectTransform>())
            rect->anchoredPosition = iconHome + glm::vec2(0, selectedRise * shown);
    }
    if (eng::ui::Text* l = label.Get()) {
        l->color = glm::mix(labelColour, selectedLabelColour, shown);
        // The mix above rewrites the alpha each frame, so an unlocked label needs no reset.
        if (locked) l->color.a = kLockedAlpha;
    }
}

}  // namespace selvane::keldwyn::ui
