/*
 * Builds every tower of the shipped data for both sides and compares the result with the build
 * description it came from. The content is loaded once and its base lists are checked first. Then,
 * for each side and each tower, the template is instantiated in a real world, looked at while its
 * states are hidden, initialised for its team and switched to the normal state, where its fighting
 * parts are compared with the data. The soldiers, ghost and tower made on the way are destroyed
 * before the next tower.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/BattleMethods/LaserAttackMethod.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/Towers/Logic/Archer/TowerArcherCharacterController.h"
#include "game/Scripts/Game/Entities/Towers/Logic/BarracksTower.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerConstructionController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerDestroyController.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"
#include "game/Scripts/Game/Entities/Towers/TowerSketchController.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"

namespace {

namespace core = selvane::keldwyn::core;
using core::Team;

// Every tower of the shipped data, for both sides, is made as its data says: three hidden states,
// the fighting set-up its data names, its ghost and its upgrade branches.
TEST(TowerTemplates, EveryShippedTowerIsBuiltForBothSidesAsItsDataSays) {
    const auto loaded = content::LoadContent(std::filesystem::path(KELDWYN_SOURCE_DIR) / "assets");
    ASSERT_NE(loaded.content, nullptr) << (loaded.errors.empty() ? "" : loaded.errors.front());
    const content::Definitions& defs = loaded.content->definitions;
    const content::TowerTemplates& towers = *loaded.content->towers;
    // The sizes must agree before the loop below uses one index for both lists. The order counts
    // too: entry i of the templates has to carry entry i of the database.
    ASSERT_EQ(towers.humanBaseTowers.size(), defs.soDatabase.towerSOList.size());
    for (std::size_t i = 0; i < towers.humanBaseTowers.size(); ++i)
        EXPECT_EQ(towers.humanBaseTowers[i].towerSO, defs.soDatabase.towerSOList[i]);
    // Four kinds for each side, each with both branches two tiers deep.
    for (const char* base : {"ArcherTower", "CannonTower", "MageTower", "Barracks"}) {
        const core::TowerAsset* tower = towers.Find(base, Team::Orc);
        ASSERT_NE(tower, nullptr) << base;
        EXPECT_EQ(defs.towerBuilds.at(base).upgrades.size(), 2u) << base;
        // The two upgrades named by a base tower are its branches, and each of them must name at
        // least one further upgrade of its own.
        for (const std::string& next : defs.towerBuilds.at(base).upgrades)
            EXPECT_FALSE(defs.towerBuilds.at(next).upgrades.empty()) << next;
    }

    // A bare world with only physics and animation installed: the templates are built without any
    // scene being loaded.
    eng::World world;
    eng::InstallPhysics(world);
    eng::InstallAnimation(world);
    for (Team team : {Team::Human, Team::Orc}) {
        const auto& side = team == Team::Orc ? towers.orc : towers.human;
        // Neither side may lack a tower or have an extra one, so both maps are as large as the
        // data's list of towers.
        EXPECT_EQ(side.size(), defs.towers.size());
        for (const auto& [name, asset] : side) {
            // Adds the tower's name and side to each failure message inside this loop, since the
            // assertions themselves do not say which tower they looked at.
            SCOPED_TRACE(name + (team == Team::Orc ? " (Orc)" : " (Human)"));
            const content::TowerBuild& build = defs.towerBuilds.at(name);
            eng::Object& object = world.Instantiate(*asset.pf);
            auto* tower = object.Get<core::TowerStateController>();
            ASSERT_NE(tower, nullptr);
            EXPECT_EQ(tower->entitySO, asset.towerSO);
            // All three states must exist before the checks below dereference them.
            ASSERT_TRUE(tower->ConstructionState() && tower->NormalState() && tower->DestroyedState());
            // This has to be checked before Init and ChangeState, as the switch to the normal
            // state would change what is shown.
            for (const eng::Object* state :
                 {&tower->ConstructionState()->Owner(), &tower->NormalState()->Owner(),
                  &tower->DestroyedState()->Owner()})
                EXPECT_FALSE(state->IsShown());
            // The casts bring two different controller types to their common base, because a
            // braced list in a range loop needs a single element type.
            for (const core::TowerState* state : {static_cast<core::TowerState*>(tower->ConstructionState()),
                                                  static_cast<core::TowerState*>(tower->NormalState())})
                EXPECT_NE(state->Owner().Get<core::HealthModule>(), nullptr);
            // Only the construction and normal states carry health; the destroyed state must have
            // none.
            EXPECT_EQ(tower->DestroyedState()->Owner().Get<core::HealthModule>(), nullptr);

            // Upgrades: this side's templates of the branches its data names.
            ASSERT_EQ(tower->towerUpgradeList.size(), build.upgrades.size());
            // Looking the name up in this side's own map means that an Orc tower pointing at a
            // Human upgrade template fails here.
            for (std::size_t i = 0; i < build.upgrades.size(); ++i)
                EXPECT_EQ(tower->towerUpgradeList[i].pf, side.at(build.upgrades[i]).pf);

            // The team is given before the state is entered. The archer checks below read that
            // same team back from each archer.
            tower->Init(team, 0);
            tower->ChangeState(core::TowerStateController::EState::Normal);
            const eng::Object& fighting = tower->NormalState()->Owner();
            const auto archers = fighting.GetAllInChildren<core::TowerArcherCharacterController>();
            // A tower without archers has 0 in its data, so this also proves that no archer was
            // added to it.
            EXPECT_EQ(static_cast<int>(archers.size()), build.archers);
            for (const auto* archer : archers) {
                // Each archer must refer back to the normal state of the tower it stands on, share
                // its team and have an attack method of its own.
                EXPECT_EQ(archer->tower.Get(), tower->NormalState());
                EXPECT_EQ(archer->GetTeam(), team);
                EXPECT_NE(archer->Owner().Get<core::IBattleMethod>(), nullptr);
            }
            const auto* barracks = fighting.Get<core::BarracksTower>();
            // Works both ways: a tower with barracks data must have the component, and a tower
            // without that data must not.
            EXPECT_EQ(barracks != nullptr, build.barracks.has_value());
            if (barracks) {
                ASSERT_EQ(barracks->pfCharacterList.size(), build.barracks->soldierIds.size());
                for (std::size_t i = 0; i < barracks->pfCharacterList.size(); ++i) {
                    // The list holds templates, so each soldier is instantiated just to read its
                    // unit and is destroyed at the end of the pass.
                    eng::Object& soldier = world.Instantiate(*barracks->pfCharacterList[i]);
                    const auto unit = soldier.Get<core::SoldierController>()->UnitSO();
                    EXPECT_EQ(unit->id, build.barracks->soldierIds[i]);
                    // The side's own soldier: Orc barracks send Orc units.
                    const bool orcUnit = unit == defs.waveManager.archerSO ||
                                         unit == defs.waveManager.knightSO ||
                                         unit == defs.waveManager.mageSO || unit == defs.waveManager.spearSO;
                    EXPECT_EQ(orcUnit, team == Team::Orc);
                    world.Destroy(soldier);
                }
            }
            // A laser is no attack method of the contract: it burns whatever the targeting holds.
            const bool shoots = fighting.Get<core::IBattleMethod>() != nullptr ||
                                fighting.Get<core::LaserAttackMethod>() != nullptr;
            // The tower attacks by itself only when it has neither barracks nor archers. With 2
            // archers, for example, the right side is false, so the tower must have no attack of
            // its own. The archers' methods do not count, because Get looks at the tower's own
            // object and not at its children.
            EXPECT_EQ(shoots, !build.barracks && build.archers == 0);

            eng::Object& ghost = world.Instantiate(*asset.pfSketch);
            ASSERT_NE(ghost.Get<core::TowerSketchController>(), nullptr);
            EXPECT_EQ(ghost.Get<core::TowerSketchController>()->towerSO, asset.towerSO);
            world.Destroy(ghost);
            world.Destroy(object);
            // One frame is run after the destroy calls, before the next tower is made.
            world.Step(1.0f / 30);
        }
    }
}

}  // namespace
