#pragma once

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/GameData/Waves/WaveSO.h"
#include "game/Scripts/Game/Camera/BattleFraming.h"

namespace selvane::keldwyn::core {

// The root of a level object: the designers' description of one battlefield.
class LevelManager : public eng::Component {
public:
    // The current level's season materials for its ground and water tiles, published at its
    // creation (TileMaterialSeasonManager applies them).
    inline static eng::MaterialRef EnvironmentMaterial;
    inline static eng::MaterialRef WaterMaterial;

    int id = 0;
    std::shared_ptr<const core::WaveSO> waveSO;
    eng::Ref<eng::Object> confiner;  // bounds the battle camera
    float defaultZoom = 1;
    eng::Ref<eng::Object> cameraStartingFocusPoint;  // optional: where a level without a Human base opens
    eng::MaterialRef seasonMaterial;
    eng::MaterialRef waterMaterial;

    int Id() const { return id; }
    const std::shared_ptr<const core::WaveSO>& WaveSO() const { return waveSO; }
    // The field the battle opens on: the Human base and the lanes and structures around it; none
    // without a Human base.
    std::optional<BattleField> Field() const;

    void Awake() override;
    void Start() override;
};

}  // namespace selvane::keldwyn::core
