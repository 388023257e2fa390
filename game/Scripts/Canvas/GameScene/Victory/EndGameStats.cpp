/*
 * Reads the battle's counters whenever the stats are enabled and starts a count-up for each
 * figure, with the destroyed structures first turned into a percentage.
 */
#include "game/Scripts/Canvas/GameScene/Victory/EndGameStats.h"

#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::core {

float EndGameStats::StructureDestroyedPercent(const GameMetadataManager& counters) {
    // Towers and crystals weigh the same: 3 of 4 towers and 1 of 1 crystals give 100 x 4 / 5 = 80.
    const double total = static_cast<double>(counters.OrcTowerCount) + counters.OrcCrystalCount;
    // Avoids a division by zero.
    if (total <= 0) return 0;
    return static_cast<float>(100.0 * (static_cast<double>(counters.OrcTowerLost) + counters.OrcCrystalLost) /
                              total);
}

void EndGameStats::OnEnable() {
    const ::GameManager* match = ::GameManager::Instance();
    const GameMetadataManager* counters = match ? match->GameMetadataManager() : nullptr;
    if (!counters) {
        eng::Log::Error("The battle's counters are missing; the end-of-battle stats stay at 0");
        return;
    }
    // A tween not set in the template is skipped, and the others still run.
    const auto countUp = [](const eng::Ref<ValueTween>& tween, double to) {
        if (tween) tween->Init(0, static_cast<float>(to));
    };
    countUp(orcKillTween, counters->OrcKill);
    countUp(bossKillTween, counters->BossKill);
    countUp(towerLostTween, StructureDestroyedPercent(*counters));
    countUp(damageDealtTween, counters->DamageDealt);
}

}  // namespace selvane::keldwyn::core
