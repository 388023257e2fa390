#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "tests/game/save/SaveTestSupport.h"

namespace selvane::keldwyn::core::testing {

// A world with the services a save controller takes: a store in memory (or the given one), a
// manual clock, a device and the test key; optionally a cloud bridge.
class SaveWorld {
public:
    explicit SaveWorld(std::unique_ptr<eng::Preferences> store = std::make_unique<eng::MemoryPreferences>())
        : preferences(world.Provide<eng::Preferences>(std::move(store))) {
        auto manual = std::make_unique<eng::ManualClock>(TestTime());
        clock = manual.get();
        world.Provide<eng::Clock>(std::move(manual));
        eng::Device& device = world.Provide(std::make_unique<eng::Device>());
        device.SetLanguage("English");
        device.SetVersion("2.0.1");
        world.Provide(std::make_unique<SaveKeyOverride>(SaveKeyOverride{std::string(kTestKey)}));
    }

    cloud::CloudManager& AddCloud() { return world.Create("Cloud").Add<cloud::CloudManager>(); }
    SaveController& AddController() { return world.Create("SaveController").Add<SaveController>(); }
    SaveStorage Storage() { return {preferences, *clock, *world.Find<eng::Device>(), kTestKey}; }
    void Store(Save save) { SaveManager::SaveGame(save, Storage()); }

    eng::World world;
    eng::Preferences& preferences;
    eng::ManualClock* clock = nullptr;
};

}  // namespace selvane::keldwyn::core::testing
