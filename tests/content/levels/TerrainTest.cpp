/*
 * Checks the ground and scenery generated for the shipped levels, the camera angle that the
 * scenery relies on, and the hit flash and dust of figures. The scenery and ground tests work on
 * level data alone: they place items or build a mesh and measure the result against lanes,
 * structures and pools. The camera and figure tests need a world and step it, because what they
 * read changes with frames. The levels are loaded once and shared by the tests that use them
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/Content.h"
#include "content/Scenes.h"
#include "content/Setup.h"
#include "content/levels/Terrain.h"
#include "content/templates/EffectLooks.h"
#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "tests/support/Frames.h"

namespace {

const std::string kAssets = KELDWYN_ASSETS_DIR;

using content::SceneryItem;

// The static result is filled on the first call and lives until the program ends, so references to
// its levels stay valid across tests.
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
        // Comparing the first item is enough to tell two layouts apart. The check for empty comes
        // first because front() needs an element.
        EXPECT_FALSE(!other.empty() && other.front().position == items.front().position) << "another seed";

        int trees = 0, rocks = 0;
        for (const SceneryItem& item : items) {
            // Trees and pines form one group: they are counted together and must stand more than
            // 5.5 units from a lane, where lower items need only 2.4.
            const bool tall = item.kind == SceneryItem::Kind::Tree || item.kind == SceneryItem::Kind::Pine;
            trees += tall ? 1 : 0;
            rocks += item.kind == SceneryItem::Kind::Rock ? 1 : 0;
            EXPECT_GT(content::LaneDistance(level, item.position), tall ? 5.5f : 2.4f);
            // Distances are taken on the ground plane: an item's position is two-dimensional, its
            // second component being world z, so the height of a structure does not count.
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
            // Dividing the offset by half the pool's size turns the pool into a unit circle, so a
            // length above 1 is outside the ellipse. For a pool of 8 x 4, an item 3 units away
            // along z gives 3 / 2 = 1.5 and passes, while 3 units along x gives 0.75 and fails.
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
        // Holds the distance from this link's middle to its nearest spawner or crystal. The link
        // with the largest such distance wins.
        float clear = 1e9f;
        for (const auto* list : {&level.spawners, &level.crystals})
            for (const content::StructureData& s : *list)
                clear = std::min(clear, glm::distance(m, s.position));
        if (clear > best) best = clear, onLane = {m.x, m.z};
    }
    // The sample must lie more than 10 units from those structures, so that the colour tested is
    // the lane's and not that of a base.
    ASSERT_GT(best, 10);
    const glm::vec3 dirt = seen(onLane);
    // Brown here means red at least 15 percent above green: with green at 0.40, red has to exceed
    // 0.46.
    EXPECT_GT(dirt.r, dirt.g * 1.15f) << "brown on the lane";
    const content::StructureData* human = nullptr;
    for (const content::StructureData& s : level.spawners)
        if (s.team == selvane::keldwyn::core::Team::Human) human = &s;
    ASSERT_NE(human, nullptr);
    const glm::vec3 stone = seen({human->position.x + 3, human->position.z + 3});
    EXPECT_NEAR(stone.r, stone.b, 0.1f) << "grey at the human base";
    // Far from everything the grass varies but stays green.
    float low = 10, high = 0;
    // Walks a slanted line across the field, with z = 0.3 x, in steps of 1.7, so the samples vary
    // in both directions. Points within 4 units of a lane are skipped.
    for (float x = -level.groundSize.x * 0.5f; x < level.groundSize.x * 0.5f; x += 1.7f) {
        const glm::vec2 p(x, 0.3f * x);
        if (content::LaneDistance(level, p) < 4) continue;
        const glm::vec3 c = seen(p);
        if (c.r > c.g) continue;  // a shore, or a base
        low = std::min(low, c.g);
        high = std::max(high, c.g);
    }
    // With no sample left, high - low would be 0 - 10 = -10, so the test also fails when the
    // filters above reject every point.
    EXPECT_GT(high - low, 0.05f) << "tinted by noise";
    const eng::Mesh ground = content::TerrainMesh(level, grass, {});
    EXPECT_TRUE(ground.IsValid());
    const eng::Bounds bounds = ground.GetBounds();
    EXPECT_GE(bounds.Size().x, level.groundSize.x) << "it covers the field and beyond";
    // The field's size is two-dimensional, so its y is compared with the depth of the mesh along
    // z.
    EXPECT_GE(bounds.Size().z, level.groundSize.y);
}

// The scenery leaves out the faces that look down and away from the battle's camera, which the
// front faces cover only while the camera stays on the near side of the field, looking ahead and
// down, at every zoom.
TEST(Terrain, TheBattleCameraLooksAheadAndDownAtEveryZoom) {
    eng::World world;
    content::InstallEngineServices(world, {});
    ASSERT_TRUE(content::RegisterScenes(world));
    ASSERT_TRUE(content::StartBattle(world, 1));
    // The battle gets a few frames to run before the controller and the camera are looked up.
    test_support::StepFrames(world, 3, 1.0f / 30);
    auto* controller = selvane::keldwyn::core::CameraController::Instance();
    eng::Camera* camera = eng::Camera::Main(world);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(camera, nullptr);
    for (const float zoom : {0.1f, 0.5f, 1.0f, 2.0f, 10.0f}) {
        controller->SetZoomCamera(zoom, 0);
        // Applies the follow directly after the zoom is set, so the direction is read without
        // stepping the world between zooms.
        camera->ApplyFollow();
        const glm::vec3 ahead = camera->Owner().Forward();
        // No sideways part: the camera looks straight along z, and the next two checks require it
        // to tilt down and face towards positive z.
        EXPECT_NEAR(ahead.x, 0, 1e-4f) << "zoom " << zoom;
        EXPECT_LT(ahead.y, 0) << "zoom " << zoom;
        EXPECT_GT(ahead.z, 0) << "zoom " << zoom;
    }
}

// The merged ground: where it meets itself it leaves no gap (every inner edge is shared by two
// triangles, so no vertex sits on another triangle's side), and what it draws at every point of the
// 1 x 1 grid stays within a faint shade of that point's own colour.
TEST(Terrain, TheMergedGroundIsWatertightAndKeepsTheColoursOfItsPoints) {
    const content::LevelData& level = ShippedLevels().front();
    const glm::vec4 grass{0.34f, 0.55f, 0.25f, 1};
    const auto scenery = content::PlaceScenery(level);
    const eng::Mesh ground = content::TerrainMesh(level, grass, scenery);
    ASSERT_TRUE(ground.IsValid());
    const glm::vec2 extent = content::TerrainExtent(level);
    const int cells = static_cast<int>(std::ceil(extent.x) * std::ceil(extent.y));
    // An unmerged grid has two triangles per cell. An extent of 100 x 60 has 6000 cells and would
    // need 12000 triangles, so the merged mesh must stay below 6000, less than half.
    EXPECT_LT(ground.indices.size() / 3, static_cast<std::size_t>(cells)) << "merged, not two per cell";

    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t i = 0; i < ground.indices.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            std::uint32_t a = ground.indices[i + k], b = ground.indices[i + (k + 1) % 3];
            // Neighbouring triangles may run along a shared edge in opposite directions. Ordering
            // the two indices makes 7-3 and 3-7 the same key. Edges are matched by index and not
            // by position, so the mesh must reuse vertices for its triangles to count as joined.
            if (a > b) std::swap(a, b);
            ++edges[{a, b}];
        }
    const auto rim = [&](glm::vec3 v) {
        return std::abs(std::abs(v.x) - extent.x * 0.5f) < 1e-3f ||
               std::abs(std::abs(v.z) - extent.y * 0.5f) < 1e-3f;
    };
    // An edge used once is allowed only with both ends on the outer border. Any other edge must
    // have exactly two triangles, so a third one on the same edge fails as well.
    for (const auto& [edge, count] : edges) {
        const glm::vec3 a = ground.vertices[edge.first], b = ground.vertices[edge.second];
        if (count == 1)
            EXPECT_TRUE(rim(a) && rim(b)) << "an open edge inside the ground at " << a.x << "," << a.z;
        else
            EXPECT_EQ(count, 2);
    }

    // Every 7th grid point, found in the triangle that covers it.
    const content::LaneShape lanes(level);
    int tested = 0;
    const int nx = static_cast<int>(std::ceil(extent.x)), nz = static_cast<int>(std::ceil(extent.y));
    // Starting at 1 keeps the samples off the first border row and column.
    for (int z = 1; z < nz; z += 7)
        for (int x = 1; x < nx; x += 7) {
            // Maps grid steps to world units centred on the origin: with an extent of 100 and nx =
            // 100, x = 1 gives -49. The y of p is world z.
            const glm::vec2 p(-extent.x * 0.5f + extent.x * static_cast<float>(x) / static_cast<float>(nx),
                              -extent.y * 0.5f + extent.y * static_cast<float>(z) / static_cast<float>(nz));
            for (std::size_t i = 0; i < ground.indices.size(); i += 3) {
                const std::uint32_t ia = ground.indices[i], ib = ground.indices[i + 1],
                                    ic = ground.indices[i + 2];
                const glm::vec2 a(ground.vertices[ia].x, ground.vertices[ia].z),
                    b(ground.vertices[ib].x, ground.vertices[ib].z),
                    c(ground.vertices[ic].x, ground.vertices[ic].z);
                // Twice the signed area. Dividing by it cancels the winding's sign, so u, v and w
                // are positive inside the triangle whichever way it turns. With a (0, 0), b (4,
                // 0), c (0, 4) and p (1, 1), the area term is 16, u = 8 / 16 = 0.5, v = 4 / 16 =
                // 0.25 and w = 0.25.
                const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                const float u = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                const float v = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                const float w = 1 - u - v;
                // The small negative margin keeps a point on a shared edge from being lost to
                // rounding in both triangles. The first match ends the search.
                if (std::min({u, v, w}) < -1e-4f) continue;
                // Blends the corner colours by the same weights, which is the colour an
                // interpolated triangle shows at p.
                const glm::vec4 drawn = u * ground.colors[ia] + v * ground.colors[ib] + w * ground.colors[ic];
                const glm::vec4 own = content::GroundColor(level, p, grass, scenery, lanes);
                EXPECT_NEAR(drawn.r, own.r, 0.081f) << p.x << "," << p.y;
                EXPECT_NEAR(drawn.g, own.g, 0.081f) << p.x << "," << p.y;
                EXPECT_NEAR(drawn.b, own.b, 0.081f) << p.x << "," << p.y;
                ++tested;
                break;
            }
        }
    // A point found in no triangle is passed over silently above, so this count proves that the
    // colour checks really ran.
    EXPECT_GT(tested, 100);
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
    // Only the gem has a glow of its own, so the test can tell restoring a glow from merely
    // switching the flash off.
    gem.Material().SetColor(eng::props::kEmissionColor, {0, 0, 0.5f, 1});
    content::AddFigureLooks(figure, 0.7f);
    ASSERT_NE(figure.Get<eng::BlobShadow>(), nullptr);
    const auto emission = [](const eng::MeshRenderer& r) {
        // Reads the material used for drawing, where the flash has to show. Without an emission
        // colour the result is all zeros, alpha included.
        return r.DrawnMaterial()->GetColor(eng::props::kEmissionColor, glm::vec4(0));
    };
    world.Step(1 / 60.0f);
    // Raises the hit event directly, without dealing damage, so only the reaction of the looks is
    // under test.
    health.OnHitEvent.Invoke();
    world.Step(1 / 60.0f);
    EXPECT_GT(emission(body).r, 0.2f) << "white while hit";
    EXPECT_GT(emission(gem).b, 0.5f);
    // Twelve steps of 1/60 s are 0.2 s, by which time the flash must be over.
    for (int i = 0; i < 12; ++i)
        world.Step(1 / 60.0f);
    // Black with alpha 1, not the all-zero fallback: the drawn material still carries an emission
    // colour after the flash.
    EXPECT_EQ(emission(body), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(emission(gem), glm::vec4(0, 0, 0.5f, 1)) << "its own glow back";

    // Sums the particles of all systems in the world, wherever the looks attached theirs.
    const auto dust = [&] {
        int n = 0;
        for (const eng::ParticleSystem* ps : world.FindAll<eng::ParticleSystem>())
            n += ps->ParticleCount();
        return n;
    };
    EXPECT_EQ(dust(), 0) << "standing still";
    // Thirty steps of 0.05 units move the figure 1.5 units in half a second, enough for dust to
    // appear.
    for (int i = 0; i < 30; ++i) {
        figure.SetPosition(figure.Position() + glm::vec3(0, 0, 0.05f));  // 3 units a second
        world.Step(1 / 60.0f);
    }
    EXPECT_GT(dust(), 0);
}

}  // namespace
