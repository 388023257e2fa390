/*
 * Drives the playing phase: entering unlocks manual camera movement and starts the waves, each
 * tick checks whether a side has fallen, and leaving locks the camera again.
 */
#include "game/Scripts/Game/GameManager/States/GameRunningState.h"

#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Game/GameManager/WaveManager.h"

namespace selvane::keldwyn::core {

void GameRunningState::Enter() {
    if (CameraController* camera = CameraController::Instance()) camera->ManualMoveEnabled = true;
    if (core::WaveManager* waves = GameManager()->WaveManager()) waves->StartWaves();
}

void GameRunningState::Tick() {
    ::GameManager* manager = GameManager();
    const HumanPlayerManager* human = manager->HumanPlayer();
    const OrcPlayerManager* orc = manager->OrcPlayer();
    const core::WaveManager* waves = manager->WaveManager();
    // A missing human manager counts as a Defeat, whereas a missing orc manager merely rules out
    // Victory and the match goes on.
    if (!human || !human->IsAlive()) {
        manager->ChangeGameState(::GameManager::EState::Defeat);
    } else if (orc && !orc->IsAlive() && waves && waves->WaveSO()) {
        // Without a wave definition there was nothing to beat: never a Victory.
        manager->ChangeGameState(::GameManager::EState::Victory);
    }
}

// The waves are not stopped here; WaveLoop sees at its next wave boundary that the match is no
// longer running.
void GameRunningState::Exit() {
    if (CameraController* camera = CameraController::Instance()) camera->ManualMoveEnabled = false;
}

}  // namespace selvane::keldwyn::core
