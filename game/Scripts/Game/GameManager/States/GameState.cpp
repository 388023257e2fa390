/*
 * Puts the manager, music and tower focus into their end-of-match condition.
 */
#include "game/Scripts/Game/GameManager/States/GameState.h"

#include "game/Scripts/Game/Entities/Towers/TowerClickFocusHandler.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/Audio/MusicManager.h"

namespace selvane::keldwyn::core {

void GameState::FreezeMatch() {
    ::GameManager* manager = GameManager();
    // Writes zero instead of decrementing, so the result does not depend on how many pauses were
    // outstanding.
    manager->SetPauseCount(0);
    manager->SetTimeScaleLevel(1);
    if (MusicManager* music = MusicManager::Instance()) music->StopMusic();
    manager->BlockWorldClick = true;
    TowerClickFocusHandler::ResetFocus();
}

}  // namespace selvane::keldwyn::core
