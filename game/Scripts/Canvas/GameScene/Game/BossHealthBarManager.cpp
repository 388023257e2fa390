/*
 * Feeds the boss display from the wave manager: a spawn event creates a bar under this object and
 * hands it the boss, while each frame copies the wave time to the slider. The event is subscribed
 * only in Start, so the wave manager must exist by then. The slider looks it up anew each frame
 * and keeps its value while there is none.
 */
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBarManager.h"

#include <algorithm>

#include "game/Scripts/Canvas/GameScene/Game/BossHealthBar.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

namespace {

// Null when there is no match, so both callers check the result.
core::WaveManager* Waves() {
    const ::GameManager* match = ::GameManager::Instance();
    return match ? match->WaveManager() : nullptr;
}

}  // namespace

void BossHealthBarManager::Start() {
    // Clears bars already placed under this object, before the first spawn can add one.
    core::Utils::ClearChildrenOfParent<BossHealthBar>(Owner());
    core::WaveManager* waves = Waves();
    if (!waves) {
        eng::Log::Error("The boss bars found no wave manager");
        return;
    }
    waves->OnBossSpawnedEvent.Add(this, [this](core::SoldierController& boss) {
        if (!pfHealthBar) return;
        eng::Object& created = GetWorld().Instantiate(*pfHealthBar, &Owner());
        if (auto* bar = created.Get<BossHealthBar>())
            bar->SetBoss(boss);
        else
            eng::Log::Error("Boss bar template " + pfHealthBar->name + " has no boss bar");
    });
}

void BossHealthBarManager::Update() {
    const core::WaveManager* waves = Waves();
    // A progression of 1.2 shows as a full slider.
    if (waves && waveSlider)
        waveSlider->SetNormalizedValue(std::clamp(waves->GetTimeProgression(), 0.0f, 1.0f));
}

}  // namespace selvane::keldwyn::ui
