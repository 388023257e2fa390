/*
 * Shows spent elixir as a burst of icons. The side's event restarts the scale effect and spawns
 * icons at this object's centre, their number growing with the amount. Each icon then looks after
 * itself: its own sequence lifts it, fades it and destroys it, and the spawner keeps no reference
 * to it.
 */
#include "game/Scripts/Canvas/GameScene/Game/ElixirSpawnAnimation.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/RectTransform.h"

namespace selvane::keldwyn::ui {

void ElixirSpawnAnimation::Init(core::HumanPlayerManager& side) {
    // Lets go of the earlier side first, so a repeated Init does not answer one use twice; a side
    // without an elixir module leaves the animation unconnected.
    usedConnection.Disconnect();
    if (core::PlayerElixirModule* elixir = side.PlayerElixirModule())
        usedConnection =
            elixir->OnElixirUsedEvent.Add(this, [this](int amount) { HandlePlayerElixirUsed(amount); });
}

// One icon for every two elixir, rounded down and held between 1 and 25: 1 gives 1, 7 gives 3 and
// 80 gives 25.
int ElixirSpawnAnimation::IconCount(int amount) {
    return static_cast<int>(std::clamp(static_cast<float>(amount) * 0.5f, 1.0f, 25.0f));
}

void ElixirSpawnAnimation::HandlePlayerElixirUsed(int amount) {
    if (elixirScaleTween) elixirScaleTween->StartSequence();
    if (!pfElixirIcon) return;
    eng::World& world = GetWorld();
    const int count = IconCount(amount);
    for (int i = 0; i < count; ++i) {
        eng::Object& icon = world.Instantiate(*pfElixirIcon, &Owner());
        icon.SetLocalPosition(glm::vec3(0));
        if (auto* rect = icon.Get<eng::ui::RectTransform>()) rect->anchoredPosition = glm::vec2(0);
        icon.SetLocalScale(icon.LocalScale() * 0.75f);
    }
}

void GameElixirIcon::Start() {
    eng::TweenManager& tweens = eng::TweenManager::Of(GetWorld());
    eng::Random& random = eng::Random::Global();
    const glm::vec2 jitter(random.Range(-30.0f, 30.0f), random.Range(-30.0f, 30.0f));
    // The result is unused, but the call still advances the shared generator, so removing it would
    // shift the values drawn after it.
    random.Range(-30.0f, 30.0f);  // depth: an interface icon has none to move along
    seq = tweens.NewSequence();
    if (auto* rect = Owner().Get<eng::ui::RectTransform>()) {
        // From the centre the icon ends 170 to 230 units up and at most 30 to either side.
        const glm::vec2 end = rect->anchoredPosition + glm::vec2(0, 200) + jitter;
        eng::Ref<eng::ui::RectTransform> target = rect;
        seq.Append(tweens
                       .To([target] { return target ? target->anchoredPosition : glm::vec2(0); },
                           [target](glm::vec2 p) {
                               // The tween goes through a reference, so a rect that has gone is
                               // left alone.
                               if (target) target->anchoredPosition = p;
                           },
                           end, 0.5f)
                       .SetEase(eng::Ease::Linear)
                       .SetTarget(rect));
    }
    // With a rect the rise takes 0 to 0.5 s and this pause holds the sequence open until 0.7 s,
    // while the fade inserted below runs from 0.3 to 0.6 s. The icon is thus invisible before it
    // is destroyed.
    seq.AppendInterval(0.2f);
    if (auto* group = Owner().Get<eng::ui::InputGroup>())
        seq.Insert(0.3f, eng::Fade(tweens, *group, 0, 0.3f));
    seq.OnComplete([self = eng::Ref<GameElixirIcon>(this)] {
        if (self) self->GetWorld().Destroy(self->Owner());
    });
    seq.SetTarget(this);
}

// An icon can go before its sequence ends, for example with its parent; killing the sequence stops
// the tweens that would outlive it.
void GameElixirIcon::OnDestroy() {
    seq.Kill();
}

}  // namespace selvane::keldwyn::ui
