#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Towers/TowerBrain.h"

namespace selvane::keldwyn::core {

// The battle page's answer to a tapped tower or construction point: a build or upgrade popup on it.
class TowerUIHandler : public eng::Component {
public:
    // Set in the scene.
    eng::TemplateRef pfNewTowerPopup;

    void HandleTowerConstructionClick(TowerBrain& towerBrain);

    void OnEnable() override;
    void OnDisable() override { clicked.Clear(); }

private:
    eng::ScopedConnections clicked;
};

}  // namespace selvane::keldwyn::core
