#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "game/GameData/Characters/UnitSO.h"
#include "game/GameData/Waves/WaveSO.h"
#include "game/Scripts/Game/Entities/Team.h"

namespace selvane::keldwyn::core {

// Plays the level's waves. The wave loop itself comes with the waves' own work; so far it holds
// the level's description and the Orc units its entries stand for.
class WaveManager : public eng::Component {
public:
    core::Team team = core::Team::Orc;
    std::shared_ptr<const ::UnitSO> archerSO, knightSO, mageSO, spearSO;

    const std::shared_ptr<const core::WaveSO>& WaveSO() const { return waveSO; }
    void SetWaveSO(std::shared_ptr<const core::WaveSO> value) { waveSO = std::move(value); }
    void StartWaves();
    bool IsRunning() const { return isRunning; }

private:
    std::shared_ptr<const core::WaveSO> waveSO;
    bool isRunning = false;
};

}  // namespace selvane::keldwyn::core
