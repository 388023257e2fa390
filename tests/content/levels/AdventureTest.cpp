#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/Scenes.h"
#include "content/Setup.h"
#include "content/Simulation.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Session/GameAssets.h"
#include "tests/support/Frames.h"

namespace {

namespace core = selvane::keldwyn::core;

constexpr int kLevels = 26;  // the tutorial's and the 25 of the adventure map
constexpr int kStages = 100;

const content::ContentResult& Shipped() {
    static const content::ContentResult loaded =
        content::LoadContent(std::filesystem::path(KELDWYN_SOURCE_DIR) / "assets");
    return loaded;
}

const content::LevelData* FindLevel(int id) {
    for (const content::LevelData& level : Shipped().content->levels)
        if (level.id == id) return &level;
    return nullptr;
}

std::string Where(int id, const std::string& field) {
    return "Level" + std::to_string(id) + ".json: " + field;
}

// The Orc unit of a wave entry.
std::shared_ptr<const ::UnitSO> OrcUnit(core::ESoliderType type) {
    const auto& units = Shipped().content->definitions.waveManager;
    switch (type) {
        case core::ESoliderType::Archer:
            return units.archerSO;
        case core::ESoliderType::Spear:
            return units.spearSO;
        case core::ESoliderType::Knight:
            return units.knightSO;
        case core::ESoliderType::Mage:
            return units.mageSO;
    }
    return nullptr;
}

// Every level loads with the load checks (lanes from every spawner to the other side's base, a lane
// node under each spawner, an Orc unit for every wave entry), and every stage of the map sets up
// its battle through the set-up record: its level is registered, and the Orc side has a level for
// each unit its waves and its pre-placed towers use, so they grow with the stages.
TEST(Adventure, EveryStageSetsUpALevelWhoseWavesAndTowersGrowWithTheOrcLevel) {
    const content::ContentResult& loaded = Shipped();
    for (const std::string& error : loaded.errors)
        ADD_FAILURE() << error;
    ASSERT_TRUE(loaded.content);
    for (int id = 0; id < kLevels; ++id)
        EXPECT_TRUE(FindLevel(id)) << "Level" << id << ".json: missing";

    eng::World world;
    content::InstallEngineServices(world);
    content::RegisterScenes(world, loaded.content);
    ASSERT_TRUE(world.LoadSceneNow("LoadingScene"));
    core::GameData* data = core::GameData::Instance();
    ASSERT_NE(data, nullptr);
    for (int stage = 0; stage <= kStages; ++stage) {
        data->InitGameData(stage, core::GameData::LevelIdOfStage(stage), false, false, false);
        SCOPED_TRACE("stage " + std::to_string(stage));
        const int id = data->LevelId;
        const content::LevelData* level = FindLevel(id);
        EXPECT_TRUE(world.LoadResource("Levels/Level" + std::to_string(id))) << Where(id, "not registered");
        if (!level) continue;
        const core::GameData::TeamData orc = data->GetTeamData(core::Team::Orc);
        const int orcLevel = std::max(1, stage / 2 + 1);
        ASSERT_TRUE(level->waveSO) << Where(id, "waveSO");
        for (std::size_t w = 0; w < level->waveSO->waves.size(); ++w)
            for (const core::WaveCharacter& entry : level->waveSO->waves[w].waveCharacterList) {
                const auto unit = OrcUnit(entry.characterType);
                ASSERT_TRUE(unit) << Where(id, "waveSO: wave " + std::to_string(w));
                EXPECT_EQ(orc.LevelOf(unit->id), orcLevel)
                    << Where(id, "waveSO: wave " + std::to_string(w) + ": unit " + std::to_string(unit->id) +
                                     " has no Orc level");
            }
        for (std::size_t i = 0; i < level->buildingPoints.size(); ++i) {
            const content::BuildingPointData& point = level->buildingPoints[i];
            if (point.team != core::Team::Orc || point.defaultPfTower.empty()) continue;
            const auto tower = loaded.content->definitions.towers.find(point.defaultPfTower);
            ASSERT_NE(tower, loaded.content->definitions.towers.end());
            EXPECT_EQ(orc.LevelOf(tower->second->id), orcLevel)
                << Where(id, "buildingPoints[" + std::to_string(i) +
                                 "].defaultPfTower: " + point.defaultPfTower + " has no Orc level");
        }
        ASSERT_TRUE(orc.boostSOList);
        EXPECT_EQ(orc.boostSOList->size(), static_cast<std::size_t>(stage > 9 ? stage / 10 : 0));
        for (const auto& boost : *orc.boostSOList)
            EXPECT_TRUE(boost) << "the Orc stage boost is in the catalogue";
    }
}

// In each level's battle, the lanes that the spawners discover through the physics reach the other
// side's base from every spawner, and every wave unit has its walking template. The player has one
// keep: with two, the Orcs whose lane ends at a fallen one stand there while the other holds the
// side up, and the battle can never end.
TEST(Adventure, EachLevelsBattleDiscoversLanesBetweenTheBases) {
    ASSERT_TRUE(Shipped().content);
    for (int id = 0; id < kLevels; ++id) {
        if (!FindLevel(id)) continue;
        SCOPED_TRACE("level " + std::to_string(id));
        content::Battle battle(Shipped().content, id, 1);
        ASSERT_NE(battle.Manager(), nullptr);
        test_support::StepFrames(battle.World(), 2, 1.0f / 30);
        const auto spawners = battle.World().FindAll<core::Spawner>();
        std::map<core::Team, std::set<const core::AutoPathNode*>> bases;
        for (const core::Spawner* spawner : spawners)
            bases[spawner->GetTeam()].insert(spawner->startingPathNode.Get());
        EXPECT_EQ(bases[core::Team::Human].size(), 1u) << Where(id, "spawners: one Human keep");
        for (std::size_t i = 0; i < spawners.size(); ++i) {
            const core::Spawner& spawner = *spawners[i];
            const core::AutoPathNode* start = spawner.startingPathNode.Get();
            ASSERT_NE(start, nullptr) << Where(id, "spawners[" + std::to_string(i) + "]: no starting node");
            const core::Team enemy =
                spawner.GetTeam() == core::Team::Human ? core::Team::Orc : core::Team::Human;
            // Along the side's own links only.
            std::set<const core::AutoPathNode*> seen{start};
            std::vector<const core::AutoPathNode*> open{start};
            bool reached = false;
            while (!open.empty() && !reached) {
                const core::AutoPathNode* node = open.back();
                open.pop_back();
                reached = bases[enemy].contains(node);
                for (const core::PathLinkNode& link : node->LinkedNodes())
                    if (link.Team == spawner.GetTeam() && link.Node && seen.insert(link.Node.Get()).second)
                        open.push_back(link.Node.Get());
            }
            EXPECT_TRUE(reached) << Where(
                id, "spawners[" + std::to_string(i) + "]: its discovered lanes reach no enemy spawner");
        }
        const core::GameAssets* assets = core::GameAssets::Instance();
        ASSERT_NE(assets, nullptr);
        for (const core::Wave& wave : FindLevel(id)->waveSO->waves)
            for (const core::WaveCharacter& entry : wave.waveCharacterList)
                EXPECT_NE(assets->GetSoldierById(OrcUnit(entry.characterType)->id, true), nullptr)
                    << Where(id, "waveSO: no Orc template");
    }
}

// Each attack method fights on at least one side: among the soldiers or the towers of the data.
TEST(Adventure, TheRosterFightsWithEveryAttackMethod) {
    ASSERT_TRUE(Shipped().content);
    const content::Definitions& definitions = Shipped().content->definitions;
    std::set<content::AttackKind> kinds;
    for (const auto& [name, attack] : definitions.unitAttacks)
        kinds.insert(attack.method);
    for (const auto& [name, attack] : definitions.towerAttacks)
        kinds.insert(attack.method);
    using K = content::AttackKind;
    for (const K kind : {K::Melee, K::Ranged, K::MultiShot, K::Rain, K::Laser, K::Lightning})
        EXPECT_TRUE(kinds.contains(kind)) << static_cast<int>(kind);
}

}  // namespace
