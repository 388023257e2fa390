#include "content/levels/Terrain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/templates/LevelMaterials.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/GameManager/TileMaterialSeasonManager.h"

namespace content {

namespace {

using selvane::keldwyn::core::Team;
using Tile = selvane::keldwyn::core::TileMaterialSeasonManager;

// Beyond the walkable ground on every side, so the camera never shows the void past the field.
constexpr float kMargin = 18.0f;
constexpr float kCell = 1.0f;
constexpr float kGroundTop = -0.02f;
constexpr float kBaseRadius = 7.5f;
constexpr float kCrystalRadius = 4.5f;
// How far, in the vertex colours' units, a merged stretch of ground may stray from the colours of
// the points it covers, and its longest side in cells.
constexpr float kShadeTolerance = 0.08f;
constexpr int kMaxMerged = 16;
constexpr std::uint32_t kNoVertex = std::numeric_limits<std::uint32_t>::max();

constexpr glm::vec3 kDirt{0.47f, 0.35f, 0.22f};
constexpr glm::vec3 kSand{0.80f, 0.72f, 0.52f};
// Each side's base: the humans on dressed grey stone, the Orcs on scorched earth, each ringed in its
// side's colour.
constexpr glm::vec3 kHumanGround{0.60f, 0.60f, 0.62f};
constexpr glm::vec3 kOrcGround{0.40f, 0.29f, 0.23f};
constexpr glm::vec3 kHumanRing{0.30f, 0.46f, 0.90f};
constexpr glm::vec3 kOrcRing{0.82f, 0.26f, 0.18f};
constexpr glm::vec4 kPaving{0.68f, 0.62f, 0.52f, 1};

float Hash(int x, int y, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

// Smooth noise in [0, 1], a different field for each salt.
float Noise(glm::vec2 p, std::uint32_t salt) {
    const float shift = static_cast<float>(salt) * 17.31f;
    return eng::PerlinNoise(p.x + shift, p.y - shift * 0.7f);
}

float Fbm(glm::vec2 p, std::uint32_t salt) {
    return Noise(p, salt) * 0.55f + Noise(p * 2.1f, salt + 1) * 0.3f + Noise(p * 4.3f, salt + 2) * 0.15f;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// 0 inside the ellipse of a pool grown by `grow`, rising to 1 at its edge and beyond.
float PoolEdge(const WaterTile& pool, glm::vec2 p, float grow) {
    const glm::vec2 half = pool.size * 0.5f + glm::vec2(grow);
    return glm::length((p - pool.position) / glm::max(half, glm::vec2(0.1f)));
}

void Blend(glm::vec3& c, const glm::vec3& to, float w) {
    c = glm::mix(c, to, glm::clamp(w, 0.0f, 1.0f));
}

glm::vec3 GrassBase(glm::vec4 grass) {
    return glm::max(glm::vec3(grass), glm::vec3(0.02f));
}

// The ground's colour at a point before any shade of scenery, in the grass material's colours:
// every blend is left out where its weight is surely nothing, so its noise is not computed there.
glm::vec3 OpenGround(const LevelData& level, glm::vec2 p, glm::vec3 base, const LaneShape& lanes) {
    // Grass: broad light and dark patches, smaller dry ones, a darker meadow past the field.
    glm::vec3 c = base * glm::mix(0.84f, 1.12f, Fbm(p * 0.07f, 11));
    Blend(c, base * glm::vec3(1.2f, 1.1f, 0.72f), (Fbm(p * 0.3f, 23) - 0.6f) * 2.5f);
    c *=
        glm::mix(0.97f, 1.03f, Hash(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), 5));
    const glm::vec2 half = level.groundSize * 0.5f;
    const float outside = std::max(std::abs(p.x) - half.x, std::abs(p.y) - half.y);
    c *= glm::mix(1.0f, 0.8f, glm::smoothstep(-2.0f, 8.0f, outside));

    // The shore's noise widens a pool by at most kShoreNoise.
    constexpr float kShore = 1.2f, kShoreNoise = 0.6f, kShoreEnd = 1.15f;
    for (const WaterTile& pool : level.water) {
        if (PoolEdge(pool, p, kShore + kShoreNoise) >= kShoreEnd) continue;
        Blend(c, kSand * glm::mix(0.92f, 1.05f, Noise(p * 0.8f, 31)),
              1 - glm::smoothstep(0.9f, kShoreEnd,
                                  PoolEdge(pool, p, kShore + kShoreNoise * Noise(p * 0.5f, 37))));
    }

    // Dirt paths, their edges frayed by noise of half a unit either way.
    constexpr float kFray = 1.0f, kPathEnd = 2.5f;
    const float toLane = lanes.Distance(p);
    if (toLane - kFray * 0.5f < kPathEnd) {
        const float lane = toLane + (Fbm(p * 0.5f, 41) - 0.5f) * kFray;
        const glm::vec3 dirt = kDirt * glm::mix(0.85f, 1.1f, Fbm(p * 0.8f, 43));
        Blend(c, dirt, 1 - glm::smoothstep(1.2f, kPathEnd, lane));
    }

    constexpr float kPlazaFray = 0.6f, kRingWidth = 1.6f;
    const auto plaza = [&](const StructureData& s, float radius) {
        const float exact = glm::distance(p, Flat(s.position));
        const bool human = s.team == Team::Human;
        if (exact - kPlazaFray * 0.5f < radius) {
            const float r = exact + (Noise(p * 0.35f, 53) - 0.5f) * kPlazaFray;
            const glm::vec3 ground =
                (human ? kHumanGround : kOrcGround) * glm::mix(0.88f, 1.08f, Fbm(p * 1.3f, 59));
            Blend(c, ground, 1 - glm::smoothstep(radius - 1.5f, radius, r));
        }
        // A clean band in the side's colour around it.
        const float ring = 1 - glm::smoothstep(0.2f, kRingWidth, std::abs(exact - radius - 0.5f));
        if (ring > 0) Blend(c, human ? kHumanRing : kOrcRing, ring * 0.55f);
    };
    for (const StructureData& s : level.spawners)
        plaza(s, kBaseRadius);
    for (const StructureData& s : level.crystals)
        plaza(s, kCrystalRadius);
    return c;
}

// Soft shade under trees and rocks.
bool CastsShade(const SceneryItem& item) {
    return item.kind == SceneryItem::Kind::Tree || item.kind == SceneryItem::Kind::Pine ||
           item.kind == SceneryItem::Kind::Rock;
}

float ShadeReach(const SceneryItem& item) {
    return item.size * (item.kind == SceneryItem::Kind::Rock ? 0.9f : 1.4f);
}

glm::vec2 ShadeCentre(const SceneryItem& item) {
    return item.position + glm::vec2(0.25f, -0.2f) * item.size;
}

// What the shade of `item` leaves of the light at `p`: 1 beyond its reach.
float ShadeOf(const SceneryItem& item, glm::vec2 p) {
    const float reach = ShadeReach(item);
    const float d = glm::distance(p, ShadeCentre(item));
    return d < reach ? 1 - 0.35f * (1 - glm::smoothstep(0.0f, reach, d)) : 1.0f;
}

// A disc facing up: a fan round its centre (t = 0) out to the first ring, then a band to each
// further ring, `rings` giving each ring's t from the centre out to the rim (t = 1). The colour is
// taken at the centre and on each ring, and runs straight between them.
template <class Colour>
eng::Mesh Disc(const std::string& name, std::span<const float> rings, int segments, Colour colour) {
    eng::Mesh m;
    m.name = name;
    m.vertices.emplace_back(0, 0, 0);
    m.normals.emplace_back(0, 1, 0);
    m.colors.push_back(colour(0.0f));
    for (const float t : rings) {
        for (int s = 0; s < segments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / segments;
            m.vertices.emplace_back(std::cos(a) * t * 0.5f, 0, std::sin(a) * t * 0.5f);
            m.normals.emplace_back(0, 1, 0);
            m.colors.push_back(colour(t));
        }
    }
    const auto at = [&](std::size_t r, int s) {
        return r == 0 ? 0u : static_cast<std::uint32_t>(1 + (r - 1) * segments + (s % segments));
    };
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
            // Counter-clockwise seen from above in the window's mirrored view, like the plane.
            m.indices.insert(m.indices.end(), {a, d, c});
            if (r > 0) m.indices.insert(m.indices.end(), {a, b, d});
        }
    }
    return m;
}

}  // namespace

Season SeasonOf(const LevelData& level) {
    if (level.seasonMaterial.find("Autumn") != std::string::npos) return Season::Autumn;
    if (level.seasonMaterial.find("Summer") != std::string::npos) return Season::Summer;
    return Season::Spring;
}

glm::vec2 TerrainExtent(const LevelData& level) {
    return level.groundSize + glm::vec2(2 * kMargin);
}

LaneShape::LaneShape(const LevelData& level) {
    for (const LaneNodeData& node : level.pathNodes)
        nodes.push_back(Flat(node.position));
    for (const auto& [a, b] : LaneLinks(level.pathNodes))
        segments.emplace_back(nodes[a], nodes[b]);
}

float LaneShape::Distance(glm::vec2 point) const {
    float best = std::numeric_limits<float>::max();
    for (const glm::vec2 node : nodes)
        best = std::min(best, glm::distance(point, node));
    for (const auto& [a, b] : segments)
        best = std::min(best, SegmentDistance(point, a, b));
    return best;
}

float LaneDistance(const LevelData& level, glm::vec2 point) {
    return LaneShape(level).Distance(point);
}

glm::vec4 GroundColor(const LevelData& level, glm::vec2 p, glm::vec4 grass,
                      const std::vector<SceneryItem>& scenery) {
    return GroundColor(level, p, grass, scenery, LaneShape(level));
}

glm::vec4 GroundColor(const LevelData& level, glm::vec2 p, glm::vec4 grass,
                      const std::vector<SceneryItem>& scenery, const LaneShape& lanes) {
    const glm::vec3 base = GrassBase(grass);
    glm::vec3 c = OpenGround(level, p, base, lanes);
    for (const SceneryItem& item : scenery)
        if (CastsShade(item)) c *= ShadeOf(item, p);
    return {c / base, 1};
}

eng::Mesh TerrainMesh(const LevelData& level, glm::vec4 grass, const std::vector<SceneryItem>& scenery) {
    const LaneShape lanes(level);
    const glm::vec2 extent = TerrainExtent(level);
    const int nx = std::max(1, static_cast<int>(std::ceil(extent.x / kCell)));
    const int nz = std::max(1, static_cast<int>(std::ceil(extent.y / kCell)));
    const auto at = [nx](int x, int z) { return static_cast<std::size_t>(z) * (nx + 1) + x; };
    const auto place = [&](int x, int z) {
        return glm::vec2(-extent.x * 0.5f + extent.x * static_cast<float>(x) / nx,
                         -extent.y * 0.5f + extent.y * static_cast<float>(z) / nz);
    };
    const glm::vec3 base = GrassBase(grass);
    std::vector<glm::vec3> colours(static_cast<std::size_t>(nx + 1) * (nz + 1));
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x)
            colours[at(x, z)] = OpenGround(level, place(x, z), base, lanes);
    // Each shade only over the points it reaches, in the scenery's order as GroundColor takes them.
    const auto column = [&](float px) { return (px + extent.x * 0.5f) * static_cast<float>(nx) / extent.x; };
    const auto row = [&](float pz) { return (pz + extent.y * 0.5f) * static_cast<float>(nz) / extent.y; };
    for (const SceneryItem& item : scenery) {
        if (!CastsShade(item)) continue;
        const glm::vec2 centre = ShadeCentre(item);
        const float reach = ShadeReach(item);
        const int x0 = std::max(0, static_cast<int>(std::floor(column(centre.x - reach))) - 1);
        const int x1 = std::min(nx, static_cast<int>(std::ceil(column(centre.x + reach))) + 1);
        const int z0 = std::max(0, static_cast<int>(std::floor(row(centre.y - reach))) - 1);
        const int z1 = std::min(nz, static_cast<int>(std::ceil(row(centre.y + reach))) + 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                colours[at(x, z)] *= ShadeOf(item, place(x, z));
    }
    for (glm::vec3& c : colours)
        c /= base;

    // Cells merged into rectangles wherever the rectangle's two triangles carry the colours of
    // every point inside it within a shade the eye does not tell apart.
    struct Rect {
        int x0, z0, x1, z1;
    };
    const auto smooth = [&](const Rect& r) {
        const glm::vec3 a = colours[at(r.x0, r.z0)], b = colours[at(r.x1, r.z0)], c = colours[at(r.x1, r.z1)],
                        d = colours[at(r.x0, r.z1)];
        const float w = static_cast<float>(r.x1 - r.x0), h = static_cast<float>(r.z1 - r.z0);
        for (int z = r.z0; z <= r.z1; ++z) {
            for (int x = r.x0; x <= r.x1; ++x) {
                const float u = static_cast<float>(x - r.x0) / w, v = static_cast<float>(z - r.z0) / h;
                // The diagonal runs from a to c: b's triangle below it, d's above.
                const glm::vec3 drawn =
                    u >= v ? a + u * (b - a) + v * (c - b) : a + v * (d - a) + u * (c - d);
                const glm::vec3 off = glm::abs(drawn - colours[at(x, z)]);
                if (std::max({off.r, off.g, off.b}) > kShadeTolerance) return false;
            }
        }
        return true;
    };
    std::vector<Rect> leaves;
    std::vector<Rect> open{{0, 0, nx, nz}};
    while (!open.empty()) {
        const Rect r = open.back();
        open.pop_back();
        const int w = r.x1 - r.x0, h = r.z1 - r.z0;
        if ((w == 1 && h == 1) || (w <= kMaxMerged && h <= kMaxMerged && smooth(r))) {
            leaves.push_back(r);
            continue;
        }
        const int mx = w > 1 ? r.x0 + w / 2 : r.x1, mz = h > 1 ? r.z0 + h / 2 : r.z1;
        for (const Rect& part : {Rect{r.x0, r.z0, mx, mz}, Rect{mx, r.z0, r.x1, mz}, Rect{r.x0, mz, mx, r.z1},
                                 Rect{mx, mz, r.x1, r.z1}})
            if (part.x1 > part.x0 && part.z1 > part.z0) open.push_back(part);
    }

    // Every corner of a rectangle is a vertex of each rectangle whose edge it lies on, so that
    // neighbours of different sizes meet without gaps.
    std::vector<char> corner(colours.size(), 0);
    for (const Rect& r : leaves)
        for (const std::size_t i : {at(r.x0, r.z0), at(r.x1, r.z0), at(r.x1, r.z1), at(r.x0, r.z1)})
            corner[i] = 1;
    eng::Mesh m;
    m.name = "Terrain";
    std::vector<std::uint32_t> vertexOf(colours.size(), kNoVertex);
    const auto vertex = [&](glm::vec2 p, glm::vec3 colour) {
        m.vertices.emplace_back(p.x, kGroundTop, p.y);
        m.normals.emplace_back(0, 1, 0);
        m.colors.emplace_back(colour, 1);
        return static_cast<std::uint32_t>(m.vertices.size() - 1);
    };
    const auto grid = [&](int x, int z) {
        std::uint32_t& v = vertexOf[at(x, z)];
        if (v == kNoVertex) v = vertex(place(x, z), colours[at(x, z)]);
        return v;
    };
    std::vector<std::uint32_t> ring;
    for (const Rect& r : leaves) {
        // Round the edge as the plane winds: up the near side, along the far end, back down.
        ring.clear();
        for (int z = r.z0; z < r.z1; ++z)
            if (z == r.z0 || corner[at(r.x0, z)]) ring.push_back(grid(r.x0, z));
        for (int x = r.x0; x < r.x1; ++x)
            if (x == r.x0 || corner[at(x, r.z1)]) ring.push_back(grid(x, r.z1));
        for (int z = r.z1; z > r.z0; --z)
            if (z == r.z1 || corner[at(r.x1, z)]) ring.push_back(grid(r.x1, z));
        for (int x = r.x1; x > r.x0; --x)
            if (x == r.x1 || corner[at(x, r.z0)]) ring.push_back(grid(x, r.z0));
        if (ring.size() == 4) {
            const std::uint32_t a = ring[0], d = ring[1], c = ring[2], b = ring[3];
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
            continue;
        }
        // Smaller neighbours on some edge: a fan from the middle takes in their corners. The middle
        // is a point of the grid with its own colour when both sides are even.
        const bool even = (r.x1 - r.x0) % 2 == 0 && (r.z1 - r.z0) % 2 == 0;
        const std::uint32_t mid = even ? grid((r.x0 + r.x1) / 2, (r.z0 + r.z1) / 2)
                                       : vertex((place(r.x0, r.z0) + place(r.x1, r.z1)) * 0.5f,
                                                (colours[at(r.x0, r.z0)] + colours[at(r.x1, r.z0)] +
                                                 colours[at(r.x1, r.z1)] + colours[at(r.x0, r.z1)]) *
                                                    0.25f);
        for (std::size_t i = 0; i < ring.size(); ++i)
            m.indices.insert(m.indices.end(), {mid, ring[i], ring[(i + 1) % ring.size()]});
    }
    return m;
}

void AddTerrainVisual(eng::Object& ground, const LevelData& level, std::uint32_t seed) {
    eng::World& world = ground.GetWorld();
    // The season tile takes the level's material at its first frame: the colours are made for it.
    eng::MaterialRef season = LevelMaterial(level.seasonMaterial);
    if (!season) season = eng::MakeMaterial("Grass", {0.34f, 0.55f, 0.25f, 1});
    const std::vector<SceneryItem> scenery = PlaceScenery(level, seed);
    eng::Object& grass = world.Create("Grass", &ground);
    grass.Add<eng::MeshRenderer>(
        std::make_shared<const eng::Mesh>(TerrainMesh(level, season->Color(), scenery)), season);
    grass.Add<Tile>().type = Tile::EType::Environement;

    eng::MaterialRef water = LevelMaterial(level.waterMaterial);
    if (!water) water = eng::MakeMaterial("Water", {0.25f, 0.55f, 0.85f, 0.9f});
    // Deeper towards the middle, a pale band of foam at the rim.
    // Rings where the depth's curve bends and where the foam's band starts: between them its
    // colour runs straight within a faint shade of the curve.
    static constexpr std::array<float, 3> kPoolRings{0.5f, 5.0f / 6, 1};
    const auto pool = std::make_shared<const eng::Mesh>(Disc("Pool", kPoolRings, 32, [](float t) {
        const float foam = glm::smoothstep(0.88f, 0.98f, t);
        return glm::vec4(glm::mix(glm::vec3(glm::mix(0.55f, 1.0f, t * t)), glm::vec3(1.45f), foam), 1);
    }));
    for (const WaterTile& tile : level.water) {
        eng::Object& o = world.Create("Water", &ground);
        o.SetLocalPosition({tile.position.x, 0.03f, tile.position.y});
        o.SetLocalScale({tile.size.x, 1, tile.size.y});
        o.Add<eng::MeshRenderer>(pool, water);
        o.Add<Tile>().type = Tile::EType::Water;
    }

    if (scenery.empty()) return;
    static const eng::MaterialRef own = eng::MakeMaterial("Scenery");  // the mesh's own colours
    world.Create("Scenery", &ground)
        .Add<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(SceneryMesh(scenery, SeasonOf(level))),
                                own);
}

void AddLaneTiles(eng::Object& levelRoot, std::span<const LaneNodeData> nodes) {
    if (nodes.empty()) return;
    eng::Mesh mesh;
    mesh.name = "LaneTiles";
    // Each node a round of paving, lighter in the middle, with a darker kerb.
    // The paving lightens in a straight line out to the kerb, so one ring carries it.
    static constexpr std::array<float, 2> kPavingRings{0.75f, 1};
    const eng::Mesh disc = Disc("Paving", kPavingRings, 16, [](float t) {
        const float kerb = glm::smoothstep(0.8f, 0.9f, t);
        return glm::vec4(glm::vec3(kPaving) * glm::mix(glm::mix(1.06f, 0.92f, t), 0.7f, kerb), 1);
    });
    for (const LaneNodeData& node : nodes) {
        const glm::vec2 c = Flat(node.position);
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (std::size_t i = 0; i < disc.vertices.size(); ++i) {
            const glm::vec3 v = disc.vertices[i] * 4.2f;
            mesh.vertices.emplace_back(c.x + v.x, 0.05f, c.y + v.z);
            mesh.normals.emplace_back(0, 1, 0);
            mesh.colors.push_back(disc.colors[i]);
        }
        for (const std::uint32_t i : disc.indices)
            mesh.indices.push_back(first + i);
    }
    static const eng::MaterialRef own = eng::MakeMaterial("Lanes");  // the mesh's own colours
    levelRoot.GetWorld()
        .Create("LaneTiles", &levelRoot)
        .Add<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(std::move(mesh)), own);
}

}  // namespace content
