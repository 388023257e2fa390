/*
 * Spawns an icon as a child of the owner and tweens it to the owner's origin, where the completion
 * callback destroys it. If both objects have a rect transform the flight runs in anchored canvas
 * coordinates, otherwise in local space.
 */
#include "game/Scripts/Canvas/Animations/UIParticleAnimationTarget.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/Utils/RectSpace.h"

namespace selvane::keldwyn::ui {

namespace {
constexpr float kFlight = 0.5f;
}

void UIParticleAnimationTarget::SetPfIcon(const eng::TemplateRef& pfIcon, glm::vec3 startPosition) {
    if (!pfIcon) {
        eng::Log::Error("UIParticleAnimationTarget on " + Owner().Name() + ": icon template missing");
        return;
    }
    eng::World& world = GetWorld();
    eng::Object& icon = world.Instantiate(*pfIcon, &Owner());
    // The callback runs half a second later, so it holds a reference and does nothing if the icon
    // has gone by then.
    const eng::Ref<eng::Object> iconRef = &icon;
    const auto gone = [iconRef] {
        if (eng::Object* o = iconRef.Get()) o->GetWorld().Destroy(*o);
    };
    eng::TweenManager& tweens = eng::TweenManager::Of(world);
    auto* rect = icon.Get<eng::ui::RectTransform>();
    auto* home = Owner().Get<eng::ui::RectTransform>();
    if (rect && home) {
        // Anchored at this element's pivot, so the anchored position is the offset from it.
        rect->SetAnchors(home->pivot, home->pivot);
        // A start 100 units to the right of the pivot becomes (100, 0), and the tween brings it to
        // (0, 0).
        rect->anchoredPosition = CanvasToLocal(*home, glm::vec2(startPosition));
        tweens
            .To([rect] { return rect->anchoredPosition; },
                [rect](glm::vec2 p) { rect->anchoredPosition = p; }, glm::vec2(0.0f), kFlight)
            .SetEase(eng::Ease::OutQuad)
            .SetTarget(rect)
            .OnComplete(gone);
        return;
    }
    // The icon is already a child here, so placing it in the world also fixes the local offset
    // that the tween brings to zero.
    icon.SetPosition(startPosition);
    tweens.MoveLocal(icon, glm::vec3(0.0f), kFlight).SetEase(eng::Ease::OutQuad).OnComplete(gone);
}

}  // namespace selvane::keldwyn::ui
