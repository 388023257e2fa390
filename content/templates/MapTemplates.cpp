/*
 * Turns a stage count into positions for the adventure map, then builds the map's drawn parts from
 * those positions. The road is sampled into one line of points, which shapes the ribbon mesh and
 * also keeps trees and rocks off the road. Hill tiles are placed last, below the ground, each with
 * the component that handles its height. Ground, road, trees and hills draw on one shared set of
 * materials, and fixed random seeds make the scattering repeatable.
 */
#include "content/templates/MapTemplates.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/templates/StructureTemplates.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AutoTileHeight.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/TileHeightManager.h"

namespace content {

namespace {

using selvane::keldwyn::core::AutoTileHeight;
using selvane::keldwyn::core::Team;

constexpr float kStageStep = 6.5f;      // road length between two stages, along z
constexpr float kWinding = 5.0f;        // how far the road swings to each side
constexpr float kValleyHalfWidth = 12;  // grass on each side of the middle
constexpr float kRoadHalfWidth = 1.3f;
constexpr float kTileSide = 4.0f;      // hill tiles
constexpr float kTileDepth = 24.0f;    // how far a tile's column reaches down
constexpr float kTilesBelow = -12.0f;  // where a tile waits before it rises

// The order of `tile` matters: AddHills indexes it with a kind from 0 (low) to 3 (high).
struct MapMaterials {
    eng::MaterialRef grass, meadow, road, pad, padRim, trunk, leaves, leavesDark, rock;
    eng::MaterialRef tile[4];
};

const MapMaterials& Materials() {
    static const MapMaterials m = [] {
        MapMaterials f;
        f.grass = eng::MakeMaterial("MapGrass", {0.40f, 0.64f, 0.28f, 1});
        f.meadow = eng::MakeMaterial("MapMeadow", {0.27f, 0.47f, 0.22f, 1});
        f.road = eng::MakeMaterial("MapRoad");  // the mesh's own colours
        f.pad = eng::MakeMaterial("MapPad", {0.80f, 0.77f, 0.70f, 1});
        f.padRim = eng::MakeMaterial("MapPadRim", {0.52f, 0.49f, 0.45f, 1});
        f.trunk = eng::MakeMaterial("MapTrunk", {0.45f, 0.29f, 0.16f, 1});
        f.leaves = eng::MakeMaterial("MapLeaves", {0.19f, 0.52f, 0.22f, 1});
        f.leavesDark = eng::MakeMaterial("MapLeavesDark", {0.13f, 0.40f, 0.20f, 1});
        f.rock = eng::MakeMaterial("MapRock", {0.56f, 0.55f, 0.53f, 1});
        // Hill tiles from low meadow to high rock.
        f.tile[0] = eng::MakeMaterial("MapTileMeadow", {0.36f, 0.58f, 0.26f, 1});
        f.tile[1] = eng::MakeMaterial("MapTileForest", {0.24f, 0.46f, 0.22f, 1});
        f.tile[2] = eng::MakeMaterial("MapTileRock", {0.50f, 0.47f, 0.42f, 1});
        f.tile[3] = eng::MakeMaterial("MapTileSnow", {0.90f, 0.92f, 0.95f, 1});
        return f;
    }();
    return m;
}

// The curve is at p1 for t = 0 and at p2 for t = 1; p0 and p3 only bend it. That is why the road
// passes exactly through every stage.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// The road's middle line, from keep to keep through every stage.
std::vector<glm::vec3> RoadLine(const AdventureMapLayout& layout) {
    std::vector<glm::vec3> points{layout.homeKeep};
    points.insert(points.end(), layout.stages.begin(), layout.stages.end());
    points.push_back(layout.orcKeep);
    std::vector<glm::vec3> line;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // The first and last points have no neighbour beyond them, so they stand in for their own.
        const glm::vec3 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        const glm::vec3 p3 = points[std::min(i + 2, points.size() - 1)];
        // Each stretch gives samples at t = 0 to 11/12, since its end is the next stretch's start;
        // the last point is added after the loop. Three stages make 4 stretches and 4 * 12 + 1 =
        // 49 points.
        constexpr int kSteps = 12;
        for (int s = 0; s < kSteps; ++s)
            line.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kSteps));
    }
    line.push_back(points.back());
    return line;
}

// A flat ribbon along the line, lighter in the middle than at its edges.
eng::Mesh RoadMesh(const std::vector<glm::vec3>& line) {
    eng::Mesh mesh;
    mesh.name = "MapRoad";
    const glm::vec4 edge{0.50f, 0.37f, 0.23f, 1}, middle{0.68f, 0.55f, 0.38f, 1};
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from the point before to the point after, which smooths
        // the bends; at the two ends it falls back to the one neighbour there is.
        const glm::vec3 next = line[std::min(i + 1, line.size() - 1)];
        const glm::vec3 previous = line[i == 0 ? 0 : i - 1];
        glm::vec3 along = next - previous;
        along.y = 0;
        const glm::vec3 side =
            glm::length(along) > 0 ? glm::normalize(glm::vec3(-along.z, 0, along.x)) : glm::vec3(1, 0, 0);
        const glm::vec3 p = line[i] + glm::vec3(0, 0.04f, 0);
        for (const auto& [offset, colour] :
             {std::pair(-kRoadHalfWidth, edge), std::pair(0.0f, middle), std::pair(kRoadHalfWidth, edge)}) {
            mesh.vertices.push_back(p + side * offset);
            mesh.colors.push_back(colour);
        }
        if (i == 0) continue;
        // Every point adds a row of three vertices, so b is the first vertex of the previous row
        // and b + 3 the first of this one. The two values of k join the rows with one quad on each
        // side of the middle.
        const auto b = static_cast<std::uint32_t>(mesh.vertices.size()) - 6;
        for (std::uint32_t k = 0; k < 2; ++k)
            mesh.indices.insert(mesh.indices.end(),
                                {b + k, b + k + 3, b + k + 4, b + k, b + k + 4, b + k + 1});
    }
    return mesh;
}

// Measures on the ground plane to the nearest sample, not to the stretch between samples, so the
// answer is close only while samples are dense: between stages they lie 6.5 / 12, about 0.54,
// apart along z.
float DistanceToLine(const std::vector<glm::vec3>& line, glm::vec3 p) {
    float best = 1e9f;
    for (const glm::vec3& q : line)
        best = std::min(best, glm::length(glm::vec2(q.x - p.x, q.z - p.z)));
    return best;
}

// `at` is the foot of the trunk in the parent's frame, so scaling keeps the tree on its ground and
// a tree under a hill tile moves with the tile.
void AddTree(eng::Object& parent, glm::vec3 at, float scale, bool dark) {
    const auto& m = Materials();
    eng::Object& tree = parent.GetWorld().Create("Tree", &parent);
    tree.SetLocalPosition(at);
    tree.SetLocalScale(glm::vec3(scale));
    AddPart(tree, "Trunk", eng::PrimitiveType::Cylinder, {0, 0.6f, 0}, {0.45f, 0.6f, 0.45f}, m.trunk);
    AddPart(tree, "Crown", eng::PrimitiveType::Cone, {0, 1.2f, 0}, {2.2f, 2.4f, 2.2f},
            dark ? m.leavesDark : m.leaves);
    AddPart(tree, "Top", eng::PrimitiveType::Cone, {0, 2.6f, 0}, {1.6f, 1.8f, 1.6f},
            dark ? m.leavesDark : m.leaves);
}

// Hill tiles on both sides of the valley: columns whose tops rise to the noise's height.
void AddHills(eng::Object& root, const AdventureMapLayout& layout) {
    const auto& m = Materials();
    eng::Random random(11);
    eng::World& world = root.GetWorld();
    eng::Object& hills = world.Create("Hills", &root);
    hills.Add<selvane::keldwyn::core::TileHeightManager>();
    const float zMin = layout.centre.y - layout.size.y / 2, zMax = layout.centre.y + layout.size.y / 2;
    for (const float sideSign : {-1.0f, 1.0f}) {
        for (float x = kValleyHalfWidth + kTileSide / 2; x < kValleyHalfWidth + 4 * kTileSide;
             x += kTileSide) {
            for (float z = zMin; z <= zMax; z += kTileSide) {
                const float wx = sideSign * x;
                // Taller the further from the valley.
                const float height = AutoTileHeight::TargetHeightAt(wx, z);
                const float rise = (x - kValleyHalfWidth) / (4 * kTileSide);
                // Noise height and distance from the valley both push the kind up. At x = 22 and
                // height 5.25, rise is 10 / 16 = 0.625, and 0.8 + 1.25 = 2.05 gives rock. The
                // clamp keeps the index inside the four tile materials.
                const int kind = std::clamp(static_cast<int>(height / 10.5f * 1.6f + rise * 2.0f), 0, 3);
                eng::Object& tile = world.Create("Tile", &hills);
                tile.SetLocalPosition({wx, kTilesBelow, z});
                // The column hangs down from the tile's origin, so the tile's y is the height of
                // its top. The 0.98 leaves a narrow gap between neighbours.
                AddPart(tile, "Column", eng::PrimitiveType::Cube, {0, -kTileDepth / 2, 0},
                        {kTileSide * 0.98f, kTileDepth, kTileSide * 0.98f}, m.tile[kind]);
                tile.Add<AutoTileHeight>();
                // Woods on the lower tiles: they rise with them.
                if (kind < 2 && random.Value01() < 0.45f)
                    AddTree(tile, {random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)},
                            random.Range(0.9f, 1.3f), kind == 1);
            }
        }
    }
}

}  // namespace

AdventureMapLayout MapLayout(int stageCount) {
    AdventureMapLayout layout;
    for (int i = 0; i < stageCount; ++i) {
        const float z = 10 + kStageStep * static_cast<float>(i);
        // The sine winds the road: stage 0 is at x = 0, stage 1 near 3.6, stage 2 near 5, and
        // stage 4 just across the middle.
        layout.stages.push_back({kWinding * std::sin(0.8f * static_cast<float>(i)), 0, z});
    }
    layout.homeKeep = {0, 0, 0};
    layout.orcKeep = {0, 0, 10 + kStageStep * static_cast<float>(stageCount) + 4};
    // centre and size are on the ground plane, so their y is the world's z. With three stages the
    // Orc keep is at z = 33.5 and the ground spans -14 to 47.5, 14 beyond each keep.
    layout.centre = {0, (layout.orcKeep.z + layout.homeKeep.z) / 2};
    layout.size = {2 * kValleyHalfWidth + 8, layout.orcKeep.z - layout.homeKeep.z + 28};
    return layout;
}

void AddAdventureMapVisual(eng::Object& root, const AdventureMapLayout& layout) {
    const auto& m = Materials();
    eng::World& world = root.GetWorld();
    const glm::vec3 centre{layout.centre.x, 0, layout.centre.y};
    // The plane primitive is 10 x 10.
    AddPart(root, "Grass", eng::PrimitiveType::Plane, centre + glm::vec3(0, -0.02f, 0),
            {2 * kValleyHalfWidth / 10, 1, layout.size.y / 10}, m.grass);
    // Reaches 40 units past the layout on every side and lies just under the grass, so the two
    // planes never share a height.
    AddPart(root, "Meadow", eng::PrimitiveType::Plane, centre + glm::vec3(0, -0.06f, 0),
            {(layout.size.x + 80) / 10, 1, (layout.size.y + 80) / 10}, m.meadow);
    const std::vector<glm::vec3> line = RoadLine(layout);
    world.Create("Road", &root)
        .Add<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(RoadMesh(line)), m.road);
    for (const glm::vec3& stage : layout.stages) {
        AddPart(root, "PadRim", eng::PrimitiveType::Cylinder, stage + glm::vec3(0, 0.1f, 0),
                {3.4f, 0.1f, 3.4f}, m.padRim);
        // Narrower than the rim and 0.06 higher, so the rim shows as a border around it.
        AddPart(root, "Pad", eng::PrimitiveType::Cylinder, stage + glm::vec3(0, 0.16f, 0), {2.9f, 0.1f, 2.9f},
                m.pad);
    }
    eng::Object& home = world.Create("HomeKeep", &root);
    // Each keep stands 2 units behind its end of the road.
    home.SetLocalPosition(layout.homeKeep - glm::vec3(0, 0, 2));
    AddSpawnerVisual(home, Team::Human);
    eng::Object& orc = world.Create("OrcKeep", &root);
    orc.SetLocalPosition(layout.orcKeep + glm::vec3(0, 0, 2));
    AddSpawnerVisual(orc, Team::Orc);

    // Trees and rocks on the grass, clear of the road, the same in every run.
    eng::Random random(7);
    eng::Object& woods = world.Create("Woods", &root);
    const float zMin = layout.homeKeep.z - 6, zMax = layout.orcKeep.z + 6;
    for (float z = zMin; z < zMax; z += 3.2f) {
        for (const float sideSign : {-1.0f, 1.0f}) {
            const glm::vec3 at{sideSign * random.Range(4.0f, kValleyHalfWidth - 0.8f), 0,
                               z + random.Range(-1.2f, 1.2f)};
            // The line passes through the stages, so this clears pads as well as road: 3.5 from
            // the middle leaves room for the widest crown, 1.1 * 1.25 = 1.375 in radius. A skipped
            // spot uses fewer random draws, so a change to the road or this limit also shifts the
            // trees that follow.
            if (DistanceToLine(line, at) < kRoadHalfWidth + 2.2f) continue;
            if (random.Value01() < 0.78f) {
                AddTree(woods, at, random.Range(0.8f, 1.25f), random.Value01() < 0.4f);
            } else {
                const float s = random.Range(0.6f, 1.3f);
                // The centre is lower than half the rock's height, so its underside sinks into the
                // ground.
                AddPart(woods, "Rock", eng::PrimitiveType::Sphere, at + glm::vec3(0, 0.2f * s, 0),
                        {1.4f * s, 0.9f * s, 1.1f * s}, m.rock);
            }
        }
    }
    AddHills(root, layout);
}

}  // namespace content
