#pragma once

#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

// One count of the match's pause, held by a lesson while it is shown and given back once.
class LessonPause {
public:
    void Hold() {
        if (held) return;
        if (::GameManager* match = ::GameManager::Instance()) {
            match->SetPauseCount(match->PauseCount() + 1);
            held = true;
        }
    }
    void Release() {
        if (!held) return;
        held = false;
        if (::GameManager* match = ::GameManager::Instance()) match->SetPauseCount(match->PauseCount() - 1);
    }

private:
    bool held = false;
};

}  // namespace selvane::keldwyn::core
