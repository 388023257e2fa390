#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/MenuScene/UpgradePage/UpgradePage.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "tests/support/Frames.h"

namespace selvane::keldwyn::ui::testing {

// A unit definition with the stats the previews read.
inline std::shared_ptr<const ::UnitSO> Unit(int id, int health = 100, int damage = 10, float attackSpeed = 1,
                                            int elixirCost = 20) {
    auto unit = std::make_shared<::UnitSO>();
    unit->id = id;
    unit->health = health;
    unit->damage = damage;
    unit->attackSpeed = attackSpeed;
    unit->elixirCost = elixirCost;
    unit->uiSprite = "Portrait" + std::to_string(id);
    return unit;
}

inline std::shared_ptr<const core::TowerSO> Tower(int id) {
    auto tower = std::make_shared<core::TowerSO>();
    tower->id = id;
    tower->health = 500;
    tower->damage = 20;
    tower->attackSpeed = 1;
    tower->elixirCost = 60;
    tower->uiSprite = "Portrait" + std::to_string(id);
    return tower;
}

// The home scene's long-lived and catalogue objects in one world: a save in memory, the set-up
// record, two soldiers (1, 2) and one tower (100) with their catalogue cards, and an interface
// root with its page chain.
class MenuWorld : public ::testing::Test {
protected:
    void SetUp() override {
        UpgradePage::SelectedUnitId = 0;
        preferences = &world.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
        clock = &world.Provide<eng::Clock>(
            std::make_unique<eng::ManualClock>(eng::FromUnixSeconds(1'700'000'000)));
        device = &world.Provide(std::make_unique<eng::Device>());
        world.Provide(std::make_unique<core::SaveKeyOverride>(core::SaveKeyOverride{std::string(kKey)}));
        eng::World::Batch batch(world);
        eng::Object& kept = world.Create("Session");
        save = &kept.Add<core::SaveController>();
        data = &kept.Add<core::GameData>();
        auto& database = world.Create("SODatabase").Add<core::SODatabase>();
        database.soldierSOList = {Unit(1), Unit(2)};
        database.towerSOList = {Tower(100)};
        root = &world.Create("Interface");
        root->Add<eng::ui::InputGroup>();
        pageParent = &world.Create("Pages", root);
        manager = &root->Add<GUIManager>();
        manager->pageParent = pageParent;
        auto& assets = root->Add<GUIAssets>();
        for (const int id : {1, 2, 100})
            assets.cards.push_back({id, eng::MakeTemplate("Card" + std::to_string(id), [](eng::Object&) {})});
    }
    void TearDown() override { UpgradePage::SelectedUnitId = 0; }

    void Frame(float dt = 0.02f) { world.Step(dt); }
    void Frames(int n) { test_support::StepFrames(world, n, 0.02f); }
    // Victories in every stage from 0 (the tutorial) to the last one, as the result page records
    // them (each first victory selects the difficulty of the next stage).
    void WinUpTo(int lastStage, int stars = 3) {
        SetStages({});
        for (int id = 0; id <= lastStage; ++id)
            save->AddAdventureVictory(id, stars);
    }
    // The save's records of won stages, as they stand, without announcing it.
    void SetStages(std::vector<core::PlayerData::Adventure::Stage> stages) {
        core::Save changed = save->LocalSave();
        changed.PlayerData.adventure.stages = std::move(stages);
        save->SetLocalSave(std::move(changed));
    }
    void SetLevels(std::vector<core::PlayerData::EntityUpgrade> levels) {
        core::Save changed = save->LocalSave();
        changed.PlayerData.upgrades.entityUpgrades = std::move(levels);
        save->SetLocalSave(std::move(changed));
    }
    // The save as the store holds it now.
    core::Save StoredSave() { return core::SaveManager::LoadGame({*preferences, *clock, *device, kKey}); }
    eng::Object& Child(eng::Object& parent, const std::string& name) { return world.Create(name, &parent); }
    NotificationWidget& Badge(eng::Object& parent, const std::string& name) {
        eng::Object& o = Child(parent, name);
        auto& badge = o.Add<NotificationWidget>();
        badge.frame = &Child(o, "Frame");
        badge.text = &Child(o, "Count").Add<eng::ui::Text>();
        return badge;
    }

    static constexpr std::string_view kKey = "MenuTestKeyMenuTestKeyMenuTe";

    eng::World world;
    eng::Preferences* preferences = nullptr;
    eng::Clock* clock = nullptr;
    eng::Device* device = nullptr;
    core::SaveController* save = nullptr;
    core::GameData* data = nullptr;
    eng::Object* root = nullptr;
    eng::Object* pageParent = nullptr;
    GUIManager* manager = nullptr;
};

}  // namespace selvane::keldwyn::ui::testing
