#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/PlayerStructures/PlayerStructure.h"

namespace selvane::keldwyn::core {

// Puts each soldier of its side that comes within range into fury, once; an Orc crystal pays the
// player when it falls.
class CrystalController : public PlayerStructure {
public:
    std::uint32_t hitMask = 0;
    float range = 10;  // world units, not scaled
    eng::Ref<eng::Object> lightningPoint;
    eng::TemplateRef pfStructureElixirPS;
    eng::TemplateRef pfGameLightning;

    const std::vector<eng::InstanceId>& EntityBoostIdList() const { return entityBoostIdList; }

    void FixedUpdate() override;

protected:
    void HandleDeath() override;

private:
    std::vector<eng::InstanceId> entityBoostIdList;
};

}  // namespace selvane::keldwyn::core
