#include "content/templates/StructureTemplates.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {

using selvane::keldwyn::core::Team;

constexpr glm::vec4 kPathDirt{0.50f, 0.39f, 0.26f, 1};
constexpr glm::vec4 kPathTile{0.66f, 0.57f, 0.42f, 1};
constexpr float kPathHalfWidth = 1.5f;
constexpr float kTileHalfSide = 1.8f;
// Kept off the ground's plane so that neither flickers through the other.
constexpr float kStripTop = 0.06f;
constexpr float kTileTop = 0.12f;
// Beyond the walkable ground on every side, so the camera never shows the void past the field.
constexpr float kMeadowMargin = 12.0f;

struct FieldMaterials {
    eng::MaterialRef grass, meadow, lanes, stone, darkStone, pad, arrow;
    eng::MaterialRef wall[2], roof[2], gem[2], inlay[2];
};

eng::MaterialRef Glowing(std::string name, glm::vec4 color, glm::vec4 emission) {
    auto m = eng::MakeMaterial(std::move(name), color);
    m->SetColor(eng::props::kEmissionColor, emission);
    return m;
}

const FieldMaterials& Materials() {
    static const FieldMaterials m = [] {
        FieldMaterials f;
        f.grass = eng::MakeMaterial("Grass", {0.34f, 0.55f, 0.25f, 1});
        f.meadow = eng::MakeMaterial("Meadow", {0.22f, 0.38f, 0.20f, 1});
        f.lanes = eng::MakeMaterial("Lanes");  // the mesh's own colours
        f.stone = eng::MakeMaterial("KeepStone", {0.62f, 0.60f, 0.56f, 1});
        f.darkStone = eng::MakeMaterial("KeepDarkStone", {0.40f, 0.39f, 0.37f, 1});
        f.pad = eng::MakeMaterial("PadStone", {0.72f, 0.70f, 0.65f, 1});
        f.arrow = Glowing("MarkerArrow", {1.0f, 0.88f, 0.30f, 1}, {0.45f, 0.38f, 0.08f, 1});
        // Index 0 is the human side (blue), 1 the Orc side (red).
        f.wall[0] = eng::MakeMaterial("KeepWallBlue", {0.30f, 0.47f, 0.88f, 1});
        f.wall[1] = eng::MakeMaterial("KeepWallRed", {0.82f, 0.27f, 0.20f, 1});
        f.roof[0] = eng::MakeMaterial("KeepRoofBlue", {0.13f, 0.23f, 0.62f, 1});
        f.roof[1] = eng::MakeMaterial("KeepRoofRed", {0.55f, 0.10f, 0.08f, 1});
        f.gem[0] = Glowing("CrystalBlue", {0.45f, 0.70f, 1.0f, 1}, {0.10f, 0.30f, 0.75f, 1});
        f.gem[1] = Glowing("CrystalRed", {1.0f, 0.45f, 0.40f, 1}, {0.70f, 0.12f, 0.08f, 1});
        f.inlay[0] = eng::MakeMaterial("InlayBlue", {0.35f, 0.50f, 0.85f, 1});
        f.inlay[1] = eng::MakeMaterial("InlayRed", {0.80f, 0.32f, 0.25f, 1});
        return f;
    }();
    return m;
}

int Side(Team team) {
    return team == Team::Orc ? 1 : 0;
}

// A flat-shaded quad (corners in order around it) in `colour`.
void AddQuad(eng::Mesh& mesh, const std::array<glm::vec3, 4>& corners, glm::vec4 colour) {
    glm::vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& c : corners) {
        mesh.vertices.push_back(c);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(colour);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A slab from `a` to `b` on the ground: top face at `top` above the points and the four sides down
// to them (the underside is never seen).
void AddSlab(eng::Mesh& mesh, glm::vec3 a, glm::vec3 b, float halfWidth, float top, glm::vec4 colour) {
    glm::vec3 along = b - a;
    along.y = 0;
    if (glm::length(along) <= 0) return;
    const glm::vec3 side = glm::normalize(glm::vec3(-along.z, 0, along.x)) * halfWidth;
    const glm::vec3 up{0, top, 0};
    const std::array<glm::vec3, 4> low{a - side, a + side, b + side, b - side};
    std::array<glm::vec3, 4> high = low;
    for (glm::vec3& p : high)
        p += up;
    // Wound so each face's normal points out of the slab.
    AddQuad(mesh, {high[0], high[1], high[2], high[3]}, colour);
    const glm::vec4 shade{colour.r * 0.8f, colour.g * 0.8f, colour.b * 0.8f, colour.a};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t j = (i + 1) % 4;
        AddQuad(mesh, {low[i], low[j], high[j], high[i]}, shade);
    }
}

// A six-sided bipyramid, one unit tall-ish, flat-shaded so each facet catches the light alike.
eng::MeshRef GemMesh() {
    static const eng::MeshRef mesh = [] {
        eng::Mesh m;
        m.name = "Gem";
        constexpr int kSides = 6;
        const glm::vec3 top{0, 1.1f, 0};
        const glm::vec3 bottom{0, -0.7f, 0};
        const auto ring = [](int i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / kSides;
            return glm::vec3(0.5f * std::cos(a), 0, 0.5f * std::sin(a));
        };
        const auto facet = [&m](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
            const glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            for (const glm::vec3& p : {p0, p1, p2}) {
                m.vertices.push_back(p);
                m.normals.push_back(n);
            }
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        };
        for (int i = 0; i < kSides; ++i) {
            facet(ring(i + 1), ring(i), top);
            facet(ring(i), ring(i + 1), bottom);
        }
        return std::make_shared<const eng::Mesh>(std::move(m));
    }();
    return mesh;
}

// An arrow lying flat, pointing along +z from its origin; its top face only, seen from above.
eng::MeshRef ArrowMesh() {
    static const eng::MeshRef mesh = [] {
        eng::Mesh m;
        m.name = "MarkerArrow";
        const glm::vec4 white{1};
        AddQuad(m, {glm::vec3(-0.28f, 0, 0.0f), {-0.28f, 0, 0.9f}, {0.28f, 0, 0.9f}, {0.28f, 0, 0.0f}},
                white);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const glm::vec3& p :
             {glm::vec3(-0.7f, 0, 0.9f), glm::vec3(0, 0, 1.8f), glm::vec3(0.7f, 0, 0.9f)}) {
            m.vertices.push_back(p);
            m.normals.push_back({0, 1, 0});
            m.colors.push_back(white);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        return std::make_shared<const eng::Mesh>(std::move(m));
    }();
    return mesh;
}

}  // namespace

eng::Object& AddPart(eng::Object& parent, const char* name, eng::PrimitiveType type, glm::vec3 position,
                     glm::vec3 scale, const eng::MaterialRef& material) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    o.SetLocalPosition(position);
    o.SetLocalScale(scale);
    o.Add<eng::MeshRenderer>(eng::Mesh::Shared(type), material);
    return o;
}

void AddGroundVisual(eng::Object& object, glm::vec2 size) {
    const auto& m = Materials();
    // The plane primitive is 10 x 10.
    AddPart(object, "Grass", eng::PrimitiveType::Plane, {0, -0.02f, 0}, {size.x / 10, 1, size.y / 10},
            m.grass);
    const glm::vec2 meadow = size + glm::vec2(2 * kMeadowMargin);
    AddPart(object, "Meadow", eng::PrimitiveType::Plane, {0, -0.05f, 0}, {meadow.x / 10, 1, meadow.y / 10},
            m.meadow);
}

eng::Mesh LaneMesh(std::span<const LaneNodeData> nodes) {
    eng::Mesh mesh;
    mesh.name = "Lanes";
    for (const auto& [a, b] : LaneLinks(nodes))
        AddSlab(mesh, nodes[a].position, nodes[b].position, kPathHalfWidth, kStripTop, kPathDirt);
    for (const LaneNodeData& node : nodes) {
        const glm::vec3 half{0, 0, kTileHalfSide};
        AddSlab(mesh, node.position - half, node.position + half, kTileHalfSide, kTileTop, kPathTile);
    }
    return mesh;
}

void AddLaneVisual(eng::Object& levelRoot, std::span<const LaneNodeData> nodes) {
    if (nodes.empty()) return;
    eng::Object& object = levelRoot.GetWorld().Create("LaneTiles", &levelRoot);
    object.Add<eng::MeshRenderer>(std::make_shared<const eng::Mesh>(LaneMesh(nodes)), Materials().lanes);
}

void AddSpawnerVisual(eng::Object& spawner, Team team) {
    const auto& m = Materials();
    const int side = Side(team);
    eng::Object& keep = spawner.GetWorld().Create("Keep", &spawner);
    AddPart(keep, "Plinth", eng::PrimitiveType::Cube, {0, 0.25f, 0}, {5.4f, 0.5f, 5.4f}, m.stone);
    AddPart(keep, "Walls", eng::PrimitiveType::Cube, {0, 1.9f, 0}, {3.4f, 2.8f, 3.4f}, m.wall[side]);
    AddPart(keep, "Battlement", eng::PrimitiveType::Cube, {0, 3.5f, 0}, {3.9f, 0.4f, 3.9f}, m.darkStone);
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
        AddPart(keep, "Turret", eng::PrimitiveType::Cylinder, {corner.x * 1.9f, 2.0f, corner.y * 1.9f},
                {1.1f, 2.0f, 1.1f}, m.stone);
    AddPart(keep, "Tower", eng::PrimitiveType::Cylinder, {0, 4.5f, 0}, {2.0f, 0.8f, 2.0f}, m.wall[side]);
    AddPart(keep, "Roof", eng::PrimitiveType::Cone, {0, 5.3f, 0}, {2.6f, 2.0f, 2.6f}, m.roof[side]);
}

void AddCrystalVisual(eng::Object& crystal, Team team) {
    const auto& m = Materials();
    eng::World& world = crystal.GetWorld();
    AddPart(crystal, "Pedestal", eng::PrimitiveType::Cylinder, {0, 0.25f, 0}, {2.2f, 0.25f, 2.2f},
            m.darkStone);
    eng::Object& gem = world.Create("Gem", &crystal);
    gem.SetLocalPosition({0, 1.9f, 0});
    gem.SetLocalScale(glm::vec3(1.4f));
    gem.Add<eng::MeshRenderer>(GemMesh(), m.gem[Side(team)]);
}

void AddBuildingPointVisual(eng::Object& point, Team team) {
    const auto& m = Materials();
    AddPart(point, "Pad", eng::PrimitiveType::Cylinder, {0, 0.12f, 0}, {3.6f, 0.12f, 3.6f}, m.pad);
    eng::Object& inlay = AddPart(point, "Inlay", eng::PrimitiveType::Cube, {0, 0.26f, 0}, {1.5f, 0.04f, 1.5f},
                                 m.inlay[Side(team)]);
    inlay.SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
}

void AddMarkerArrow(eng::Object& object, glm::vec3 direction) {
    eng::Object& arrow = object.GetWorld().Create("Arrow", &object);
    arrow.SetLocalPosition(direction * 0.5f);
    arrow.SetLocalRotation(glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0)));
    arrow.Add<eng::MeshRenderer>(ArrowMesh(), Materials().arrow);
}

}  // namespace content
