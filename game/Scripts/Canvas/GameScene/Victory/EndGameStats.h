#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Tweens/ValueTween.h"

namespace selvane::keldwyn::core {

// The battle's counters counting up on a result page: Orcs killed, bosses killed, the share of Orc
// towers and crystals destroyed, and the damage dealt.
class EndGameStats : public eng::Component {
public:
    // Set in the template.
    eng::Ref<ValueTween> orcKillTween;
    eng::Ref<ValueTween> bossKillTween;
    eng::Ref<ValueTween> towerLostTween;
    eng::Ref<ValueTween> damageDealtTween;

    // 100 x the Orc towers and crystals destroyed over those the level had; 0 on a level without any.
    static float StructureDestroyedPercent(const GameMetadataManager& counters);

    // Starts the four count-ups from 0.
    void OnEnable() override;
};

}  // namespace selvane::keldwyn::core
