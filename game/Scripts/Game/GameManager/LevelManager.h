#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/GameData/Waves/WaveSO.h"

namespace selvane::keldwyn::core {

// The root of a level object: the designers' description of one battlefield.
class LevelManager : public eng::Component {
public:
    // The current level's materials (ids resolved by the renderer), published at its creation.
    inline static std::string EnvironmentMaterial;
    inline static std::string WaterMaterial;

    int id = 0;
    std::shared_ptr<const core::WaveSO> waveSO;
    eng::Ref<eng::Object> confiner;  // bounds the battle camera
    float defaultZoom = 1;
    eng::Ref<eng::Object> cameraStartingFocusPoint;  // optional
    std::string seasonMaterial;
    std::string waterMaterial;

    int Id() const { return id; }
    const std::shared_ptr<const core::WaveSO>& WaveSO() const { return waveSO; }

    void Awake() override;
    void Start() override;
};

}  // namespace selvane::keldwyn::core
