/*
 * Builds towers in code so that tower tests need no game content: a definition, a template with
 * its three state objects, and an asset that pairs them. The fixture then places construction
 * points in the battle's world and builds through them, so a tower from Build has been paid for
 * and listed by the human side. The asset must already be in the battle's tower list and the
 * elixir must cover the price, or the point refuses.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerConstructionController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerDestroyController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "tests/game/sides/SidesFixture.h"

namespace tower_test {

using namespace sides_test;
using Phase = core::TowerStateController::EState;

// Fields left unset keep their defaults, so the reach runs from 0 to 10. An upgradeId of 0 suits a
// tower built from a point; upgrade branches use 1 and 2.
inline std::shared_ptr<const core::TowerSO> TowerDef(int id, int elixirCost = 60, int upgradeId = 0,
                                                     int health = 100, int damage = 40) {
    auto so = std::make_shared<core::TowerSO>();
    so->id = id;
    so->elixirCost = elixirCost;
    so->upgradeId = upgradeId;
    so->health = health;
    so->damage = damage;
    so->maxAttackRange = 10;
    so->attackSpeed = 1;
    so->criticalDamage = 1;
    return so;
}

// A tower as the content builds one: the root and its three hidden state objects; the fighting
// state gets whatever `normal` adds (a barracks, a skill...).
inline eng::TemplateRef TowerTemplate(std::shared_ptr<const core::TowerSO> so,
                                      std::vector<core::TowerAsset> upgrades = {},
                                      std::function<void(eng::Object&)> normal = {}) {
    // The lambda runs at each instantiation, long after TowerTemplate has returned, so it holds
    // copies of its arguments.
    return eng::MakeTemplate("Tower", [=](eng::Object& root) {
        eng::World& world = root.GetWorld();
        auto& tower = root.Add<core::TowerStateController>();
        tower.entitySO = so;
        tower.towerUpgradeList = upgrades;
        eng::Object& building = world.Create("Construction", &root);
        // A tower that falls goes on to its ruin state, so death must not remove the state object.
        building.Add<core::HealthModule>().destroyOnDeath = false;
        tower.constructionState = &building.Add<core::TowerConstructionController>();
        eng::Object& fighting = world.Create("Normal", &root);
        fighting.Add<core::HealthModule>().destroyOnDeath = false;
        tower.normalState = &fighting.Add<core::TowerNormalController>();
        // Called after the controller and health module are added, so the callback may look them
        // up on the object.
        if (normal) normal(fighting);
        eng::Object& ruin = world.Create("Destroyed", &root);
        tower.destroyedState = &ruin.Add<core::TowerDestroyController>();
        for (eng::Object* state : {&building, &fighting, &ruin})
            state->SetActive(false);
    });
}

inline core::TowerAsset TowerAssetOf(std::shared_ptr<const core::TowerSO> so,
                                     std::vector<core::TowerAsset> upgrades = {}) {
    return {TowerTemplate(so, std::move(upgrades)), so, nullptr};
}

class Towers : public Battle {
protected:
    // Without a default tower the point waits for the player to choose; with one, it turns into a
    // finished tower by itself.
    core::ConstructionPoint& AddPoint(Team team, glm::vec3 at = {0, 0, 0},
                                      eng::TemplateRef defaultTower = nullptr) {
        eng::World::Batch batch(world);
        eng::Object& object = world.Create("Point");
        object.SetTag(core::ConstructionPoint::Tag);
        object.SetPosition(at);
        auto& point = object.Add<core::ConstructionPoint>();
        point.team = team;
        point.defaultPfTower = std::move(defaultTower);
        eng::Object& look = world.Create("Pad", &object);
        point.visual = &look;
        return point;
    }

    // Built on a new point, paid by the human side.
    core::TowerStateController* Build(const core::TowerSO& so, glm::vec3 at = {0, 0, 0}) {
        // Gives null when the point refuses. On success the side appends the new tower, so the
        // last one listed is the one just built.
        core::ConstructionPoint& point = AddPoint(Team::Human, at);
        if (!point.ValidUpgrade(so)) return nullptr;
        return human->GetAllTowers().back().Get();
    }

    // TowerTemplate gives a health module to the construction and fighting states only, so pass
    // one of those.
    static core::HealthModule& HealthOf(core::TowerState& state) { return *state.Get<core::HealthModule>(); }
    static void Hit(core::TowerState& state, float damage) {
        HealthOf(state).TakeDamage(core::DamageData{damage, 1, 0, true, {}});
    }
};

}  // namespace tower_test
