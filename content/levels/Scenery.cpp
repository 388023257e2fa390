// Trees, rocks and stones around the battlefield: placed by a generator of their own (never the
// game's shared one) from the level and a seed, and merged into one mesh so that the window draws them all at
// once.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/levels/Terrain.h"
#include "engine/platform/Random.h"

namespace content {

namespace {

using Kind = SceneryItem::Kind;

// Clearances from what the game needs to keep in view and reachable.
constexpr float kBaseClear = 10.0f;
constexpr float kCrystalClear = 6.5f;
constexpr float kPointClear = 4.5f;

float LaneClearance(Kind kind) {
    switch (kind) {
        case Kind::Tree:
        case Kind::Pine:
            return 5.5f;
        case Kind::Rock:
            return 4.0f;
        case Kind::Stone:
        case Kind::Reeds:
        case Kind::Flowers:
            break;
    }
    return 2.4f;
}

bool Clear(const LevelData& level, const LaneShape& lanes, glm::vec2 p, Kind kind, float size) {
    const bool small = kind == Kind::Stone || kind == Kind::Reeds || kind == Kind::Flowers;
    const float spread = small ? 0.3f : size;
    if (lanes.Distance(p) < LaneClearance(kind) + spread) return false;
    for (const StructureData& s : level.spawners)
        if (glm::distance(p, glm::vec2(s.position.x, s.position.z)) < kBaseClear + spread) return false;
    for (const StructureData& s : level.crystals)
        if (glm::distance(p, glm::vec2(s.position.x, s.position.z)) < kCrystalClear + spread) return false;
    for (const BuildingPointData& b : level.buildingPoints)
        if (glm::distance(p, glm::vec2(b.position.x, b.position.z)) < kPointClear + spread) return false;
    if (kind == Kind::Reeds) return true;
    for (const WaterTile& pool : level.water) {
        const glm::vec2 half = pool.size * 0.5f + glm::vec2(1.5f + spread);
        if (glm::length((p - pool.position) / glm::max(half, glm::vec2(0.1f))) < 1) return false;
    }
    return true;
}

// The battle's camera stays on the near side of the field (toward -z), looking ahead (+z) and
// down, never from below the ground nor past straight down. So a face that looks down and away
// from it is never seen from the front: it is the hidden back of a piece whose front covers it.
bool NeverFacesTheCamera(glm::vec3 normal) {
    return normal.y <= 0 && normal.z >= 0;
}

// Inside a lumpy ball, however its corners were pushed: a point within about 0.65 of its radii
// lies behind every one of its faces (the flat faces of the split octahedron pass no nearer to
// its middle than 0.816 of its corners' distance, and the corners are pushed in by at most their
// lumps; 0.05 more is kept as a margin).
struct Solid {
    glm::vec3 centre{0};
    glm::vec3 radii{0};
    bool Holds(glm::vec3 p) const { return radii.x > 0 && glm::length((p - centre) / radii) < 1; }
};
Solid Within(glm::vec3 centre, glm::vec3 radii, float lumps) {
    return {centre, radii * (0.82f * (1 - lumps) - 0.05f)};
}

// Flat-shaded triangles, wound to face `outward` (counter-clockwise seen from outside, as the
// window expects of meshes with unmirrored transforms). Faces that are never seen are left out:
// those turned away from the camera and those wholly inside `hidden`.
struct Builder {
    eng::Mesh& mesh;
    Solid hidden{};
    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec4 colour) {
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, outward) < 0) {
            std::swap(b, c);
            n = -n;
        }
        const float len = glm::length(n);
        if (len < 1e-8f) return;
        n /= len;
        if (NeverFacesTheCamera(n) || (hidden.Holds(a) && hidden.Holds(b) && hidden.Holds(c))) return;
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const glm::vec3& v : {a, b, c}) {
            mesh.vertices.push_back(v);
            mesh.normals.push_back(n);
            mesh.colors.push_back(colour);
        }
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    }
    // A cone (or with `top` > 0 a frustum, open at the top: trunks end inside their crowns)
    // standing on `base`, its sides turned by `turn`.
    void Cone(glm::vec3 base, float radius, float height, float top, int sides, float turn, glm::vec4 colour,
              eng::Random& random) {
        const glm::vec3 apex = base + glm::vec3(0, height, 0);
        for (int s = 0; s < sides; ++s) {
            const float a0 = turn + 6.2831853f * static_cast<float>(s) / sides,
                        a1 = turn + 6.2831853f * static_cast<float>(s + 1) / sides;
            const glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
            const glm::vec3 out = (d0 + d1) * 0.5f + glm::vec3(0, 0.3f, 0);
            const glm::vec4 c = colour * glm::vec4(glm::vec3(random.Range(0.9f, 1.08f)), 1);
            if (top <= 0) {
                Tri(base + d0 * radius, base + d1 * radius, apex, out, c);
            } else {
                const glm::vec3 b0 = base + d0 * radius, b1 = base + d1 * radius;
                const glm::vec3 t0 = apex + d0 * top, t1 = apex + d1 * top;
                Tri(b0, b1, t1, out, c);
                Tri(b0, t1, t0, out, c);
            }
        }
    }
    // A lumpy ball: an octahedron split once (or, for a pebble a few pixels wide, left whole), its
    // corners pushed in or out.
    void Blob(glm::vec3 centre, glm::vec3 radii, float lumps, glm::vec4 colour, eng::Random& random,
              bool split = true) {
        static const std::array<glm::vec3, 6> axes{glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0),
                                                   glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                                   glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
        // Each distinct direction keeps one push, so the ball stays closed.
        std::array<float, 16> push{};
        for (float& p : push)
            p = 1 + random.Range(-lumps, lumps);
        const auto corner = [&](glm::vec3 d) {
            d = glm::normalize(d);
            const int key = static_cast<int>(std::lround(d.x * 3 + 5)) * 7 +
                            static_cast<int>(std::lround(d.y * 3 + 5)) * 3 +
                            static_cast<int>(std::lround(d.z * 3 + 5));
            return centre + d * radii * push[static_cast<std::size_t>(key) % push.size()];
        };
        for (int x : {0, 1})
            for (int y : {2, 3})
                for (int z : {4, 5}) {
                    const glm::vec3 a = axes[x], b = axes[y], c = axes[z];
                    const glm::vec3 ab = a + b, bc = b + c, ca = c + a;
                    const glm::vec3 out = a + b + c;
                    const float shade = random.Range(0.88f, 1.08f);
                    const glm::vec4 col = colour * glm::vec4(glm::vec3(shade), 1);
                    if (!split) {
                        Tri(corner(a), corner(b), corner(c), out, col);
                        continue;
                    }
                    Tri(corner(a), corner(ab), corner(ca), out, col);
                    Tri(corner(b), corner(bc), corner(ab), out, col);
                    Tri(corner(c), corner(ca), corner(bc), out, col);
                    Tri(corner(ab), corner(bc), corner(ca), out, col);
                }
    }
};

glm::vec4 Foliage(Season season, std::uint32_t variant, eng::Random& random) {
    static constexpr std::array<glm::vec3, 3> spring{
        glm::vec3(0.30f, 0.58f, 0.22f), glm::vec3(0.40f, 0.64f, 0.26f), glm::vec3(0.95f, 0.66f, 0.78f)};
    static constexpr std::array<glm::vec3, 3> summer{
        glm::vec3(0.16f, 0.44f, 0.15f), glm::vec3(0.24f, 0.52f, 0.18f), glm::vec3(0.20f, 0.40f, 0.14f)};
    static constexpr std::array<glm::vec3, 3> autumn{
        glm::vec3(0.88f, 0.46f, 0.12f), glm::vec3(0.74f, 0.22f, 0.10f), glm::vec3(0.92f, 0.72f, 0.22f)};
    const auto& palette = season == Season::Autumn ? autumn : season == Season::Summer ? summer : spring;
    // Blossom stays rare.
    std::size_t i = variant % 3;
    if (season == Season::Spring && i == 2 && variant % 7 != 2) i = variant % 2;
    return glm::vec4(palette[i] * random.Range(0.9f, 1.1f), 1);
}

}  // namespace

std::vector<SceneryItem> PlaceScenery(const LevelData& level, std::uint32_t seed) {
    // The looks' own generator, never the game's shared one.
    eng::Random random(seed ^ static_cast<std::uint32_t>(level.id) * 2654435761u);
    const LaneShape lanes(level);
    const glm::vec2 extent = TerrainExtent(level);
    const glm::vec2 half = level.groundSize * 0.5f;
    const float area = extent.x * extent.y;
    std::vector<SceneryItem> items;
    const auto spaced = [&](glm::vec2 p, float room) {
        return std::none_of(items.begin(), items.end(), [&](const SceneryItem& o) {
            return (o.kind == Kind::Tree || o.kind == Kind::Pine || o.kind == Kind::Rock) &&
                   glm::distance(o.position, p) < room + o.size;
        });
    };
    const auto scatter = [&](Kind kind, int attempts, float minSize, float maxSize) {
        for (int i = 0; i < attempts; ++i) {
            const glm::vec2 p(random.Range(-0.5f, 0.5f) * extent.x, random.Range(-0.5f, 0.5f) * extent.y);
            const float size = random.Range(minSize, maxSize);
            const float turn = random.Range(0.0f, 6.2831853f);
            const auto variant = static_cast<std::uint32_t>(random.Range(0, 1 << 30));
            // Trees gather in woods past the field and stand alone inside it.
            const bool inside = std::abs(p.x) < half.x - 2 && std::abs(p.y) < half.y - 2;
            const float keep = kind == Kind::Tree || kind == Kind::Pine ? (inside ? 0.3f : 0.9f) : 1.0f;
            if (random.Value01() > keep) continue;
            if (!Clear(level, lanes, p, kind, size)) continue;
            if ((kind == Kind::Tree || kind == Kind::Pine || kind == Kind::Rock) && !spaced(p, size * 1.1f))
                continue;
            items.push_back({kind, p, size, turn, variant});
        }
    };
    scatter(Kind::Pine, static_cast<int>(area * 0.008f), 0.9f, 1.5f);
    scatter(Kind::Tree, static_cast<int>(area * 0.008f), 0.9f, 1.4f);
    scatter(Kind::Rock, static_cast<int>(area * 0.003f), 0.6f, 1.3f);
    scatter(Kind::Stone, static_cast<int>(area * 0.012f), 0.15f, 0.35f);
    scatter(Kind::Flowers, static_cast<int>(area * 0.01f), 0.5f, 1.0f);
    // Tufts of reeds around each pool's rim, where no lane passes.
    for (const WaterTile& pool : level.water) {
        const glm::vec2 half = pool.size * 0.5f;
        const int tufts = static_cast<int>((half.x + half.y) * 1.6f);
        for (int i = 0; i < tufts; ++i) {
            const float a = random.Range(0.0f, 6.2831853f), out = random.Range(0.92f, 1.12f);
            const glm::vec2 p = pool.position + glm::vec2(std::cos(a), std::sin(a)) * half * out;
            const float size = random.Range(0.7f, 1.2f);
            const auto variant = static_cast<std::uint32_t>(random.Range(0, 1 << 30));
            if (Clear(level, lanes, p, Kind::Reeds, size))
                items.push_back({Kind::Reeds, p, size, a, variant});
        }
    }
    return items;
}

eng::Mesh SceneryMesh(const std::vector<SceneryItem>& scenery, Season season) {
    eng::Mesh mesh;
    mesh.name = "Scenery";
    Builder b{mesh};
    const glm::vec4 bark{0.42f, 0.29f, 0.18f, 1};
    for (const SceneryItem& item : scenery) {
        eng::Random random(item.variant * 2654435761u + 1);
        const glm::vec3 at(item.position.x, 0, item.position.y);
        const float s = item.size;
        switch (item.kind) {
            case Kind::Pine: {
                b.Cone(at + glm::vec3(0, -0.05f, 0), 0.22f * s, 0.9f * s, 0.15f * s, 5, item.turn, bark,
                       random);
                const glm::vec4 green =
                    glm::vec4(0.14f, 0.36f, 0.20f, 1) * glm::vec4(glm::vec3(random.Range(0.85f, 1.15f)), 1);
                for (int tier = 0; tier < 3; ++tier) {
                    const float t = static_cast<float>(tier);
                    b.Cone(at + glm::vec3(0, (0.7f + 0.65f * t) * s, 0), (1.2f - 0.3f * t) * s, 1.3f * s, 0,
                           7, item.turn + t, green * glm::vec4(glm::vec3(1 + 0.06f * t), 1), random);
                }
                break;
            }
            case Kind::Tree: {
                b.Cone(at + glm::vec3(0, -0.05f, 0), 0.24f * s, 1.5f * s, 0.14f * s, 5, item.turn, bark,
                       random);
                // Two crowns, each leaving out the faces buried in the other.
                const glm::vec4 leaves = Foliage(season, item.variant, random);
                const glm::vec3 crown = at + glm::vec3(0, 2.1f * s, 0),
                                crownRadii = glm::vec3(1.15f, 1.0f, 1.15f) * s;
                const glm::vec3 side =
                    at + glm::vec3(std::cos(item.turn) * 0.6f * s, 1.6f * s, std::sin(item.turn) * 0.6f * s);
                const glm::vec3 sideRadii(0.7f * s);
                b.hidden = Within(side, sideRadii, 0.15f);
                b.Blob(crown, crownRadii, 0.15f, leaves, random);
                b.hidden = Within(crown, crownRadii, 0.15f);
                b.Blob(side, sideRadii, 0.15f, leaves * glm::vec4(0.92f, 0.92f, 0.92f, 1), random);
                b.hidden = {};
                break;
            }
            case Kind::Reeds: {
                const glm::vec4 stalk = season == Season::Autumn ? glm::vec4(0.78f, 0.64f, 0.32f, 1)
                                                                 : glm::vec4(0.46f, 0.66f, 0.26f, 1);
                for (int blade = 0; blade < 5; ++blade) {
                    const glm::vec3 off(random.Range(-0.35f, 0.35f) * s, 0, random.Range(-0.35f, 0.35f) * s);
                    b.Cone(at + off, 0.1f * s, random.Range(0.7f, 1.3f) * s, 0, 3, random.Range(0.0f, 6.28f),
                           stalk, random);
                }
                break;
            }
            case Kind::Flowers: {
                static constexpr std::array<glm::vec3, 4> petals{
                    glm::vec3(0.96f, 0.94f, 0.86f), glm::vec3(0.98f, 0.84f, 0.22f),
                    glm::vec3(0.92f, 0.50f, 0.66f), glm::vec3(0.62f, 0.52f, 0.92f)};
                // Autumn has fallen leaves instead.
                const glm::vec3 colour = season == Season::Autumn ? glm::vec3(0.78f, 0.36f, 0.10f)
                                                                  : petals[item.variant % petals.size()];
                for (int bloom = 0; bloom < 5; ++bloom) {
                    const glm::vec3 off(random.Range(-0.6f, 0.6f) * s, 0.02f, random.Range(-0.6f, 0.6f) * s);
                    b.Cone(at + off, 0.17f, 0.12f, 0, 3, random.Range(0.0f, 6.28f), glm::vec4(colour, 1),
                           random);
                }
                break;
            }
            case Kind::Rock:
            case Kind::Stone: {
                const float grey = random.Range(0.44f, 0.62f);
                const glm::vec4 colour(grey, grey * 0.98f, grey * 0.95f, 1);
                const glm::vec3 radii =
                    glm::vec3(1.0f, random.Range(0.45f, 0.75f), random.Range(0.7f, 1.0f)) * s;
                b.Blob(at + glm::vec3(0, radii.y * 0.35f, 0), radii, 0.22f, colour, random,
                       item.kind == Kind::Rock);
                break;
            }
        }
    }
    return mesh;
}

}  // namespace content
