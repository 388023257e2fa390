#pragma once

#include <span>

#include "engine/core/Engine.h"
#include "game/GameData/Towers/TowerSO.h"
#include "game/Scripts/Session/GameAssets.h"

namespace selvane::keldwyn::core {

// What the build and upgrade popups drive: preview a tower (ghost or range), confirm it, or cancel.
class IBuildable {
public:
    virtual ~IBuildable() = default;
    virtual eng::Event<const TowerSO&>& OnUpgradeActive() = 0;
    virtual bool IsUpgrade() const = 0;
    // Previews the choice.
    virtual void ActiveUpgrade(const TowerSO& towerSO) = 0;
    // Pays and builds the choice; false, with nothing charged, when it cannot be built.
    virtual bool ValidUpgrade(const TowerSO& towerSO) = 0;
    virtual void CancelUpgrade() = 0;
    // The towers on offer: every base tower on a point, the upgrade branches on a tower.
    virtual std::span<const TowerAsset> GetUpgrades() const = 0;
};

}  // namespace selvane::keldwyn::core
