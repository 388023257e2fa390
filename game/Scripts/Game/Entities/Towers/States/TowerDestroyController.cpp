/*
 * Runs a tower's fall when its ruin object is first shown: feedback and haptics, a timed effect at
 * the ruin's position, then the accounting for its side. A Human loss is only counted, while an
 * Orc loss also spawns the elixir effect, pays the human player and triggers a tutorial step.
 */
#include "game/Scripts/Game/Entities/Towers/States/TowerDestroyController.h"

#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::core {

void TowerDestroyController::OnEnable() {
    TowerState::OnEnable();
    // A ruin falls once, however often its object is shown again.
    if (hasFallen) return;
    // Set before any listener runs, so one that shows the object again cannot start a second fall.
    hasFallen = true;
    onEnableFeedback.Invoke();
    eng::World& world = GetWorld();
    PlayHaptic(world, eng::HapticPreset::MediumImpact);
    const glm::vec3 at = Owner().Position();
    const glm::quat none(1, 0, 0, 0);
    if (pfDestroyEffect)
        world.Destroy(world.Instantiate(*pfDestroyEffect, nullptr, at, none), DestroyEffectDuration);

    // Counter and reward each check for null, so the effects still play without a manager.
    const ::GameManager* manager = ::GameManager::Instance();
    GameMetadataManager* counters = manager ? manager->GameMetadataManager() : nullptr;
    const Team team = GetTeam();
    if (team == Team::Human) {
        if (counters) counters->HumanTowerLost += 1;
    } else if (team == Team::Orc) {
        if (counters) counters->OrcTowerLost += 1;
        if (pfElixirExplosion) world.Instantiate(*pfElixirExplosion, nullptr, at, none);
        const HumanPlayerManager* human = manager ? manager->HumanPlayer() : nullptr;
        if (PlayerElixirModule* elixir = human ? human->PlayerElixirModule() : nullptr)
            elixir->AddElixir(GameConfig::ElixirRewardByStructureKilled);
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActiveStructureManaStep();
    }
}

}  // namespace selvane::keldwyn::core
