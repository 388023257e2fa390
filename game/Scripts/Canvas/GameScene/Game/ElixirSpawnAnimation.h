#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::ui {

// Little elixir icons flying off the elixir display whenever elixir is spent.
class ElixirSpawnAnimation : public eng::Component {
public:
    // Set in the template.
    eng::Ref<tween::ScaleTween> elixirScaleTween;
    eng::TemplateRef pfElixirIcon;

    void Init(core::HumanPlayerManager& side);
    // One icon per two elixir spent, at least 1 and at most 25.
    void HandlePlayerElixirUsed(int amount);
    static int IconCount(int amount);

private:
    eng::Connection usedConnection;
};

// One flying icon: rises about 200 units, fades, and removes itself.
class GameElixirIcon : public eng::Component {
public:
    void Start() override;
    void OnDestroy() override;

    const eng::Sequence& Sequence() const { return seq; }

private:
    eng::Sequence seq;
};

}  // namespace selvane::keldwyn::ui
