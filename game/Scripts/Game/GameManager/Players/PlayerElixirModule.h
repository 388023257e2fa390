#pragma once

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::core {

// The human side's elixir. Only the reward path is here; spending and regeneration come with the sides.
class PlayerElixirModule : public eng::Component {
public:
    eng::Event<int> OnElixirAddedEvent;

    float CurrentValue() const { return currentValue; }
    void AddElixir(int amount) {
        currentValue = std::clamp(currentValue + static_cast<float>(amount), 0.0f, GameConfig::MaxElixir);
        OnElixirAddedEvent.Invoke(amount);
    }

private:
    float currentValue = GameConfig::StartingxElixir;
};

}  // namespace selvane::keldwyn::core
