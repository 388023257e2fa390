#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/SliderSystem/ISlider.h"
#include "game/Scripts/SliderSystem/SliderSystem.h"

namespace selvane::keldwyn::core {

// The human side's elixir: a bounded value that refills over game time and pays for soldiers and
// towers.
class PlayerElixirModule : public eng::Component, public ISlider {
public:
    eng::Event<int> OnElixirUsedEvent;
    eng::Event<int> OnElixirAddedEvent;

    SliderSystem& ElixirSystem() { return elixirSystem; }
    float ElixirSpeed() const { return elixirSpeed; }
    void SetElixirSpeed(float value) { elixirSpeed = value; }

    // Clamped at the maximum; listeners still hear the whole amount.
    void AddElixir(int amount);
    // False, and nothing changes, when the elixir is short.
    bool RemoveElixir(int amount);
    bool TryConsumeElixir();
    bool HasElixir() const { return CurrentValue() >= 1; }

    float MaxValue() const override { return elixirSystem.MaxValue(); }
    void SetMaxValue(float value) override { elixirSystem.SetMaxValue(value); }
    float CurrentValue() const override { return elixirSystem.CurrentValue(); }
    void SetCurrentValue(float value) override { elixirSystem.SetCurrentValue(value); }
    float GetNormalizedValue() const override { return elixirSystem.GetNormalizedValue(); }

    void Awake() override;
    void Update() override;

private:
    SliderSystem elixirSystem;
    float elixirConsumptionTimer = 0;
    float elixirSpeed = 0;
};

}  // namespace selvane::keldwyn::core
