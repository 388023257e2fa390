/*
 * Subscribes once to the wave manager's new-wave event; each event then creates a banner under
 * this object and writes the localized wave text into it.
 */
#include "game/Scripts/Canvas/GameScene/Game/GameMessageManager.h"

#include <cstdint>

#include "game/Scripts/Canvas/GameScene/Game/GameMessage.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::ui {

void GameMessageManager::Start() {
    const ::GameManager* match = ::GameManager::Instance();
    core::WaveManager* waves = match ? match->WaveManager() : nullptr;
    if (!waves) {
        eng::Log::Error("The wave banner found no wave manager");
        return;
    }
    waves->OnNewWaveEvent.Add(this, [this](int index) { ShowWaveMessage(index); });
}

void GameMessageManager::ShowWaveMessage(int waveIndex) {
    if (!pfWaveMessage) return;
    eng::Object& banner = GetWorld().Instantiate(*pfWaveMessage, &Owner());
    // Filled in on a copy, so the string set in the scene keeps its own arguments.
    eng::loc::LocalizedString wave = newWaveLS;
    // The event's index counts from 0 and the banner from 1, so index 0 reads as "1".
    wave.arguments["0"] = static_cast<std::int64_t>(waveIndex) + 1;
    if (GameMessage* message = banner.Get<GameMessage>())
        message->SetText(wave.GetLocalizedString(eng::loc::Localization::Of(GetWorld())));
}

}  // namespace selvane::keldwyn::ui
