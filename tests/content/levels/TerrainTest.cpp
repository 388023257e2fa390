#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/levels/Terrain.h"
#include "content/templates/EffectLooks.h"
#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"

namespace {

const std::string kAssets = KELDWYN_ASSETS_DIR;

using content::SceneryItem;

const std::vector<content::LevelData>& ShippedLevels() {
    static const content::ContentResult loaded = content::LoadContent(kAssets);
    return loaded.content->levels;
}

TEST(Terrain, SceneryIsTheSameForASeedAndKeepsClearOfWhatTheBattleNeeds) {
    ASSERT_FALSE(ShippedLevels().empty());
    for (const content::LevelData& level : ShippedLevels()) {
        SCOPED_TRACE("level " + std::to_string(level.id));
        const auto items = content::PlaceScenery(level);
        const auto again = content::PlaceScenery(level);
        ASSERT_EQ(items.size(), again.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].position, again[i].position);
        const auto other = content::PlaceScenery(level, content::kSceneryBaseSeed + 1);
        EXPECT_FALSE(!other.empty() && other.front().position == items.front().position) << "another seed";

        int trees = 0, rocks = 0;
        for (const SceneryItem& item : items) {
            const bool tall = item.kind == SceneryItem::Kind::Tree || item.kind == SceneryItem::Kind::Pine;
            trees += tall ? 1 : 0;
            rocks += item.kind == SceneryItem::Kind::Rock ? 1 : 0;
            EXPECT_GT(content::LaneDistance(level, item.position), tall ? 5.5f : 2.4f);
            const auto away = [&](glm::vec3 p, float room) {
                EXPECT_GT(glm::distance(item.position, glm::vec2(p.x, p.z)), room);
            };
            for (const content::StructureData& s : level.spawners)
                away(s.position, 10);
            for (const content::StructureData& s : level.crystals)
                away(s.position, 6.5f);
            for (const content::BuildingPointData& b : level.buildingPoints)
                away(b.position, 4.5f);
            if (item.kind == SceneryItem::Kind::Reeds) continue;  // in the shallows by design
            for (const content::WaterTile& pool : level.water)
                EXPECT_GT(glm::length((item.position - pool.position) / (pool.size * 0.5f)), 1.0f);
        }
        EXPECT_GT(trees, 20);
        EXPECT_GT(rocks, 3);
        const eng::Mesh mesh = content::SceneryMesh(items, content::SeasonOf(level));
        EXPECT_TRUE(mesh.IsValid());
    }
}

TEST(Terrain, TheGroundIsDirtOnTheLanesStoneAtTheHumanBaseAndNoisyGrassElsewhere) {
    const content::LevelData& level = ShippedLevels().front();
    ASSERT_FALSE(level.pathNodes.empty());
    const glm::vec4 grass{0.34f, 0.55f, 0.25f, 1};
    // What the season material makes of the vertex colour.
    const auto seen = [&](glm::vec2 p) {
        return glm::vec3(content::GroundColor(level, p, grass, {})) * glm::vec3(grass);
    };
    // The middle of the lane furthest from every structure.
    glm::vec2 onLane(0);
    float best = -1;
    for (const auto& [i, j] : content::LaneLinks(level.pathNodes)) {
        const glm::vec3 m = (level.pathNodes[i].position + level.pathNodes[j].position) * 0.5f;
        float clear = 1e9f;
        for (const auto* list : {&level.spawners, &level.crystals})
            for (const content::StructureData& s : *list)
                clear = std::min(clear, glm::distance(m, s.position));
        if (clear > best) best = clear, onLane = {m.x, m.z};
    }
    ASSERT_GT(best, 10);
    const glm::vec3 dirt = seen(onLane);
    EXPECT_GT(dirt.r, dirt.g * 1.15f) << "brown on the lane";
    const content::StructureData* human = nullptr;
    for (const content::StructureData& s : level.spawners)
        if (s.team == selvane::keldwyn::core::Team::Human) human = &s;
    ASSERT_NE(human, nullptr);
    const glm::vec3 stone = seen({human->position.x + 3, human->position.z + 3});
    EXPECT_NEAR(stone.r, stone.b, 0.1f) << "grey at the human base";
    // Far from everything the grass varies but stays green.
    float low = 10, high = 0;
    for (float x = -level.groundSize.x * 0.5f; x < level.groundSize.x * 0.5f; x += 1.7f) {
        const glm::vec2 p(x, 0.3f * x);
        if (content::LaneDistance(level, p) < 4) continue;
        const glm::vec3 c = seen(p);
        if (c.r > c.g) continue;  // a shore, or a base
        low = std::min(low, c.g);
        high = std::max(high, c.g);
    }
    EXPECT_GT(high - low, 0.05f) << "tinted by noise";
    const eng::Mesh ground = content::TerrainMesh(level, grass, {});
    EXPECT_TRUE(ground.IsValid());
    const eng::Bounds bounds = ground.GetBounds();
    EXPECT_GE(bounds.Size().x, level.groundSize.x) << "it covers the field and beyond";
    EXPECT_GE(bounds.Size().z, level.groundSize.y);
}

TEST(FigureLooks, AHitFlashesTheBodyAndGivesItsGlowBackAndDustRisesOnlyOnTheMove) {
    eng::World world;
    auto& figure = world.Create("Figure");
    auto& health = figure.Add<selvane::keldwyn::core::HealthModule>();
    health.destroyOnDeath = false;  // no stats here: it counts as dead from the first frame
    auto& body = world.Create("Body", &figure)
                     .Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Capsule),
                                             eng::MakeMaterial("Cloth", {1, 0, 0, 1}));
    auto& gem = world.Create("Gem", &figure)
                    .Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Sphere),
                                            eng::MakeMaterial("Gem", {0, 0, 1, 1}));
    gem.Material().SetColor(eng::props::kEmissionColor, {0, 0, 0.5f, 1});
    content::AddFigureLooks(figure, 0.7f);
    ASSERT_NE(figure.Get<eng::BlobShadow>(), nullptr);
    const auto emission = [](const eng::MeshRenderer& r) {
        return r.DrawnMaterial()->GetColor(eng::props::kEmissionColor, glm::vec4(0));
    };
    world.Step(1 / 60.0f);
    health.OnHitEvent.Invoke();
    world.Step(1 / 60.0f);
    EXPECT_GT(emission(body).r, 0.2f) << "white while hit";
    EXPECT_GT(emission(gem).b, 0.5f);
    for (int i = 0; i < 12; ++i)
        world.Step(1 / 60.0f);
    EXPECT_EQ(emission(body), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(emission(gem), glm::vec4(0, 0, 0.5f, 1)) << "its own glow back";

    const auto dust = [&] {
        int n = 0;
        for (const eng::ParticleSystem* ps : world.FindAll<eng::ParticleSystem>())
            n += ps->ParticleCount();
        return n;
    };
    EXPECT_EQ(dust(), 0) << "standing still";
    for (int i = 0; i < 30; ++i) {
        figure.SetPosition(figure.Position() + glm::vec3(0, 0, 0.05f));  // 3 units a second
        world.Step(1 / 60.0f);
    }
    EXPECT_GT(dust(), 0);
}

}  // namespace
