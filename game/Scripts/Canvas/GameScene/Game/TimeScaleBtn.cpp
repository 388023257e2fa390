/*
 * Keeps no speed level of its own: a click asks the match for the next level, then the display
 * reads back whatever level the match settled on.
 */
#include "game/Scripts/Canvas/GameScene/Game/TimeScaleBtn.h"

#include "game/Scripts/Game/GameManager/GameManager.h"

void TimeScaleBtn::OnClick() {
    if (GameManager* match = GameManager::Instance()) match->SetTimeScaleLevel(match->TimeScaleLevel() + 1);
    UpdateUI();
}

void TimeScaleBtn::UpdateUI() {
    const GameManager* match = GameManager::Instance();
    const int level = match ? match->TimeScaleLevel() : 1;
    // Levels count from 1 and groups from 0, so level 2 shows groups[1] and hides the others.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i]) groups[i]->SetActive(level == static_cast<int>(i) + 1);
}
