#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/GameData/EntitySO.h"
#include "game/Scripts/Utils/PolygonGenerator.h"

namespace selvane::keldwyn::core {

// The reach of a tower drawn on the ground: the band it can hit, with thin borders at both edges,
// or the extra reach an upgrade would add. The ring's object is created hidden.
class TowerRangeArea : public eng::Component {
public:
    static constexpr float BorderWidth = 0.5f;
    static constexpr float GrowDuration = 0.25f;
    static constexpr float Height = 1.0f;

    eng::Ref<PolygonGenerator> mainArea;
    eng::Ref<PolygonGenerator> maxBorderArea;
    eng::Ref<PolygonGenerator> minBorderArea;

    // True once the ring has grown in; false while it is hidden.
    bool IsReady() const { return isReady; }
    void Init(const EntitySO& entitySO);
    void UpgradeInit(const EntitySO& current, const EntitySO& next);
    void Open() { Owner().SetActive(true); }
    void Close() { Owner().SetActive(false); }
    bool IsOpen() const { return Owner().IsShown(); }

    // Grows in from nothing, in real time, so it also plays while the game is paused.
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Tween grow;
    bool isReady = false;
};

}  // namespace selvane::keldwyn::core
