/*
 * Refills the elixir each frame and takes payments from it, either a whole price at once or one
 * point at a time at a limited pace. The value is changed before listeners are told, so they read
 * the new balance.
 */
#include "game/Scripts/Game/GameManager/Players/PlayerElixirModule.h"

#include "game/Scripts/Utils/GameConfig.h"

namespace selvane::keldwyn::core {

void PlayerElixirModule::Awake() {
    elixirSystem.SetMaxValue(GameConfig::MaxElixir);
    elixirSystem.SetCurrentValue(GameConfig::StartingxElixir);
    elixirSpeed = GameConfig::ElixirSpeed;
}

void PlayerElixirModule::Update() {
    const float delta = GetWorld().DeltaTime();
    SetCurrentValue(CurrentValue() + elixirSpeed * delta);
    elixirConsumptionTimer += delta;
}

void PlayerElixirModule::AddElixir(int amount) {
    SetCurrentValue(CurrentValue() + static_cast<float>(amount));
    OnElixirAddedEvent.Invoke(amount);
}

bool PlayerElixirModule::RemoveElixir(int amount) {
    if (CurrentValue() < static_cast<float>(amount)) return false;
    SetCurrentValue(CurrentValue() - static_cast<float>(amount));
    OnElixirUsedEvent.Invoke(amount);
    return true;
}

bool PlayerElixirModule::TryConsumeElixir() {
    // The timer restarts only after a successful point, so a refused call does not lengthen the
    // wait.
    if (CurrentValue() < 1 || elixirConsumptionTimer < GameConfig::ElixirConsumptionDuration) return false;
    elixirConsumptionTimer = 0;
    SetCurrentValue(CurrentValue() - 1);
    OnElixirUsedEvent.Invoke(1);
    return true;
}

}  // namespace selvane::keldwyn::core
