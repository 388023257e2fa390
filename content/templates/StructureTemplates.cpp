/*
 * Builds the drawn parts of the battlefield as child objects with mesh renderers: the ground with
 * its pools, the keep, the crystal, the building pad and the marker arrow. Materials and composed
 * meshes are made at first use and kept in function statics, so structures share them and a team
 * differs by the material picked for it. Stonework carries its colours in the mesh and is drawn
 * with one common material. Keeps and crystals end by passing some of their renderers to
 * AddStructureLook, which puts the animator, the pose and the visual that show damage on one
 * object.
 */
#include "content/templates/StructureTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/templates/BattleTemplates.h"
#include "content/templates/Solids.h"
#include "content/templates/TowerLooks.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StatePose.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Entities/Visuals/TowerVisual.h"
#include "game/Scripts/Game/GameManager/TileMaterialSeasonManager.h"
#include "game/Scripts/Game/PlayerStructures/Crystal/CrystalVisual.h"

namespace content {

namespace {

using selvane::keldwyn::core::Team;
namespace core = selvane::keldwyn::core;

// Beyond the walkable ground on every side, so the camera never shows the void past the field.
constexpr float kMeadowMargin = 12.0f;

// The two-element arrays are indexed by Side; the single materials serve both teams.
struct FieldMaterials {
    eng::MaterialRef grass, meadow, water, shore, painted, arrow;
    eng::MaterialRef wall[2], roof[2], gem[2], inlay[2];
};

const FieldMaterials& Materials() {
    static const FieldMaterials m = [] {
        FieldMaterials f;
        f.grass = eng::MakeMaterial("Grass", {0.34f, 0.55f, 0.25f, 1});
        f.meadow = eng::MakeMaterial("Meadow", {0.22f, 0.38f, 0.20f, 1});
        f.water = eng::MakeMaterial("Water", {0.25f, 0.55f, 0.85f, 0.9f});
        f.shore = eng::MakeMaterial("Shore", {0.78f, 0.70f, 0.50f, 1});
        f.painted = eng::MakeMaterial("Stonework");  // the meshes' own colours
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

// Every team but Orc maps to 0, so the result is always a valid index into the paired materials.
int Side(Team team) {
    return team == Team::Orc ? 1 : 0;
}

// A flat-shaded quad (corners in order around it) in `colour`.
void AddQuad(eng::Mesh& mesh, const std::array<glm::vec3, 4>& corners, glm::vec4 colour) {
    // The order of the corners decides which way the quad faces, and the fourth corner takes no
    // part, so the four should lie in one plane. For the shaft in ArrowMesh the edges are (0, 0,
    // 0.9) and (0.56, 0, 0.9), whose cross product is (0, 0.504, 0): it faces up.
    glm::vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // Normalizing a zero vector would give NaN, so when the first three corners lie on one line
    // the normal falls back to straight up.
    normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    // Taken before the corners are pushed, so that the indices below point at this quad's vertices
    // and not at those already in the mesh.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& c : corners) {
        mesh.vertices.push_back(c);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(colour);
    }
    // Two triangles split along the diagonal from corner 0 to corner 2, both wound in the order of
    // the corners.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A six-sided bipyramid, one unit tall-ish, flat-shaded so each facet catches the light alike.
eng::MeshRef GemMesh() {
    static const eng::MeshRef mesh = [] {
        eng::Mesh m;
        m.name = "Gem";
        constexpr int kSides = 6;
        // The origin lies at the widest ring and not at the middle: the tip is 1.1 above it and
        // the foot 0.7 below, 1.8 in all. AddCrystalVisual has to place the gem with that in mind.
        const glm::vec3 top{0, 1.1f, 0};
        const glm::vec3 bottom{0, -0.7f, 0};
        const auto ring = [](int i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / kSides;
            return glm::vec3(0.5f * std::cos(a), 0, 0.5f * std::sin(a));
        };
        // Each facet gets three vertices of its own, because a vertex shared between facets could
        // hold only one normal. The gem has 12 facets and so 36 vertices.
        const auto facet = [&m](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
            const glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            for (const glm::vec3& p : {p0, p1, p2}) {
                m.vertices.push_back(p);
                m.normals.push_back(n);
            }
            // Each facet shows the whole of a crack map.
            m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
        };
        // The last step asks for ring(6), a full turn, which closes the ring on ring(0).
        for (int i = 0; i < kSides; ++i) {
            // The ring points are swapped between the upper and the lower facet so that both
            // normals point outwards. For i = 0 the upper normal leans towards +x and +y, the
            // lower one towards +x and -y.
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
        // Four at this point, after the shaft's corners. The head's triangle follows the shaft's
        // winding, so it faces up as its normals say, and its tip at z = 1.8 is the arrow's full
        // length.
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

// A structure's hit reaction: the trigger "OnHit" plays a short clip on a layer of its own.
std::shared_ptr<const eng::AnimatorController> StructureAnimator() {
    using eng::AnimatorParameterType;
    using eng::ConditionMode;
    // The hit has a layer of its own beside Base. It leaves None on the OnHit trigger and returns
    // from Hit without a condition, so the layer is ready for the next hit. The pose entry in
    // AddStructureLook uses the state name "Hit" too, so a rename has to be made in both places.
    static const auto controller = eng::AnimatorController::Create({
        "Structure",
        {{"OnHit", AnimatorParameterType::Trigger}, {"OnAttack", AnimatorParameterType::Trigger}},
        {{"Hit", 0.3f, false, {}}},
        {{"Base", "Idle", {{"Idle", "", 1, ""}}, {}},
         {"Hit",
          "None",
          {{"None", "", 1, ""}, {"Hit", "Hit", 1, ""}},
          {{"", "Hit", {{ConditionMode::If, "OnHit", 0}}, std::nullopt, true},
           {"Hit", "None", {}, 1.0f, false}}}},
    });
    return controller;
}

// The visual of a structure on `look`: its side's material on the coloured meshes, sparks where it
// is hit, a jolt (a quick squash and rebound) on each hit, and cracks as its health falls.
template <class Visual>
Visual& AddStructureLook(eng::Object& look, eng::Object& structure,
                         std::vector<eng::Ref<eng::MeshRenderer>> meshes, eng::MaterialRef blue,
                         eng::MaterialRef red) {
    look.Add<eng::Animator>(StructureAnimator());
    auto& pose = look.Add<eng::StatePose>();
    // The curve starts and ends at 1, so the shape is back at its rest size when the state is
    // over: down to 0.92 at 0.3 of the time, up to 1.03 at 0.65, then 1 again.
    pose.entries = {
        {"Hit", 1,
         eng::AnimationCurve({{0, 1, 0, 0}, {0.3f, 0.92f, 0, 0}, {0.65f, 1.03f, 0, 0}, {1, 1, 0, 0}})}};
    auto& visual = look.Add<Visual>();
    // The visual sits on `look` but refers to the structure above it: the keep to its spawner, the
    // gem to its crystal.
    visual.parent = &structure;
    visual.meshRenderer = std::move(meshes);
    // Both sides' materials are handed over, since no team is passed to this function.
    visual.blueMaterial = std::move(blue);
    visual.redMaterial = std::move(red);
    visual.pfHitVFXList = {GetBattleAssets().hitSpark};
    visual.crackTextureList = CrackTextures();
    // One crack map across each face of the primitives.
    visual.crackTilling = 1;
    return visual;
}

}  // namespace

// Sets the emission on a newly made material, so no other user of a material is affected.
// TowerLooks.cpp makes its gold, orb and rune materials with it as well.
eng::MaterialRef Glowing(std::string name, glm::vec4 color, glm::vec4 emission) {
    auto m = eng::MakeMaterial(std::move(name), color);
    m->SetColor(eng::props::kEmissionColor, emission);
    return m;
}

eng::Object& AddPart(eng::Object& parent, const char* name, eng::PrimitiveType type, glm::vec3 position,
                     glm::vec3 scale, const eng::MaterialRef& material) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    o.SetLocalPosition(position);
    o.SetLocalScale(scale);
    o.Add<eng::MeshRenderer>(eng::Mesh::Shared(type), material);
    return o;
}

void AddGroundVisual(eng::Object& object, glm::vec2 size, std::span<const WaterTile> water) {
    using Tile = core::TileMaterialSeasonManager;
    const auto& m = Materials();
    // The plane primitive is 10 x 10.
    AddPart(object, "Grass", eng::PrimitiveType::Plane, {0, -0.02f, 0}, {size.x / 10, 1, size.y / 10},
            m.grass)
        .Add<Tile>()
        .type = Tile::EType::Environement;
    // Each pool is an oval in its rectangle, on a sandy shore.
    for (const WaterTile& pool : water) {
        // Pool positions are given on the ground plane, so their y becomes the world's z.
        const glm::vec3 centre{pool.position.x, 0, pool.position.y};
        // The shore is 1.6 larger than the pool in both directions, which leaves a rim of 0.8 on
        // each side: a pool of 4 x 6 gets a shore of 5.6 x 7.6.
        AddPart(object, "Shore", eng::PrimitiveType::Cylinder, centre + glm::vec3(0, 0.005f, 0),
                {pool.size.x + 1.6f, 0.01f, pool.size.y + 1.6f}, m.shore);
        // The water's top lies at 0.04 and the shore's at 0.015, so the shore shows only as a rim
        // and the two surfaces never fight for the same depth.
        AddPart(object, "Water", eng::PrimitiveType::Cylinder, centre + glm::vec3(0, 0.03f, 0),
                {pool.size.x, 0.01f, pool.size.y}, m.water)
            .Add<Tile>()
            .type = Tile::EType::Water;
    }
    // The margin counts on both sides: a field of 20 x 30 gets a meadow of 44 x 54. It lies 0.03
    // below the grass, so the grass covers it wherever they overlap.
    const glm::vec2 meadow = size + glm::vec2(2 * kMeadowMargin);
    AddPart(object, "Meadow", eng::PrimitiveType::Plane, {0, -0.05f, 0}, {meadow.x / 10, 1, meadow.y / 10},
            m.meadow);
}

namespace {

// These are written into the vertices of the composed meshes, which is why stone, wood and
// iron-dark trim can share a single renderer and material.
constexpr glm::vec4 kStone{0.64f, 0.62f, 0.58f, 1}, kLightStone{0.74f, 0.72f, 0.67f, 1},
    kDarkStone{0.42f, 0.41f, 0.39f, 1}, kGateWood{0.30f, 0.20f, 0.12f, 1}, kPoleWood{0.40f, 0.28f, 0.16f, 1};
// Signs only; each user multiplies them by its own distance from the centre.
constexpr glm::vec2 kCorners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// A row of `count` merlons along x, centred at `at`, `span` long.
void Merlons(Shape& s, glm::vec3 at, float span, int count, glm::vec3 size, glm::vec4 colour,
             glm::quat turn = glm::quat(1, 0, 0, 0)) {
    for (int i = 0; i < count; ++i) {
        // The span runs between the centres of the first and last merlon, so the row is one merlon
        // wider than it. With span 2 and count 4 the centres fall at -1, -0.33, 0.33 and 1. A
        // single merlon is centred, which also avoids dividing by zero.
        const float x =
            count == 1 ? 0 : -span / 2 + span * static_cast<float>(i) / static_cast<float>(count - 1);
        // The turn applies to the offset and to the solid, so the row runs along a turned wall and
        // its merlons face the same way.
        s.Add(Box(), at + turn * glm::vec3(x, 0, 0), size, colour, turn);
    }
}

// The stonework of a keep: its plinth, four corner turrets with their crenellated tops, the
// battlements along its walls and round its tower, the gates and the banner poles.
eng::MeshRef KeepStones() {
    static const eng::MeshRef mesh = [] {
        Shape s;
        // Spans y 0 to 0.5. The walls that AddSpawnerVisual adds as separate parts start at 0.5,
        // so the two heights have to change together.
        s.Add(Box(), {0, 0.25f, 0}, {5.4f, 0.5f, 5.4f}, kStone);
        s.Add(Box(), {0, 0.56f, 0}, {4.6f, 0.12f, 4.6f}, kLightStone);
        for (const glm::vec2 c : kCorners) {
            const glm::vec3 at{c.x * 1.9f, 0, c.y * 1.9f};
            // Runs from the plinth's top at 0.5 up to 4.0, where the wider cap below overlaps it
            // by a little and hides the joint.
            s.Add(Rod(), at + glm::vec3(0, 2.25f, 0), {1.15f, 1.75f, 1.15f}, kStone);
            s.Add(Rod(), at + glm::vec3(0, 4.05f, 0), {1.45f, 0.12f, 1.45f}, kLightStone);
            // Steps of 90 degrees from 45 put the four merlons on the diagonals of the cap. Only
            // their places are turned; the boxes stay square to the keep.
            for (int i = 0; i < 4; ++i)
                s.Add(
                    Box(),
                    at + Turn({0, 1, 0}, 45.0f + 90.0f * static_cast<float>(i)) * glm::vec3(0.55f, 4.35f, 0),
                    {0.3f, 0.4f, 0.3f}, kStone);
        }
        // Battlements along the four walls, between the turrets.
        for (int side = 0; side < 4; ++side) {
            // The parts are laid out once for the wall facing +z and turned into place: 0 gives
            // +z, 90 gives +x, 180 gives -z and 270 gives -x.
            const glm::quat turn = Turn({0, 1, 0}, 90.0f * static_cast<float>(side));
            // The walls are 3.4 wide, so their faces lie at 1.7. Trim centred at 1.72 sinks into
            // the wall and still stands out from it.
            s.Add(Box(), turn * glm::vec3(0, 3.38f, 1.72f), {2.6f, 0.16f, 0.3f}, kLightStone, turn);
            Merlons(s, turn * glm::vec3(0, 3.65f, 1.72f), 2.0f, 4, {0.34f, 0.4f, 0.28f}, kStone, turn);
            // A gate and two arrow slits on the long faces.
            if (side % 2 == 0) {
                s.Add(Box(), turn * glm::vec3(0, 1.25f, 1.72f), {1.1f, 1.5f, 0.1f}, kGateWood, turn);
                s.Add(Rod(), turn * glm::vec3(0, 2.0f, 1.72f), {1.1f, 0.05f, 0.1f}, kGateWood,
                      turn * Turn({1, 0, 0}, 90));
                s.Add(Box(), turn * glm::vec3(0, 2.1f, 1.76f), {1.5f, 0.2f, 0.08f}, kDarkStone, turn);
            }
            s.Pair(Patch(), turn * glm::vec3(0.95f, 2.6f, 1.71f), {0.12f, 0.45f, 0.05f}, kDarkStone, turn);
        }
        // The poles end at y 5.85, where KeepFlags puts their gilded tips; that mesh repeats the x
        // and z used here, so move them together.
        for (const float x : {-1.9f, 1.9f})
            s.Add(Rod(), {x, 5.1f, 1.9f}, {0.08f, 0.75f, 0.08f}, kPoleWood);
        return s.Done("KeepStones", Shape::Facing::Upright);
    }();
    return mesh;
}

// Two flags on the front turrets, a low-poly roof: the cloth and tiles in the side's colour.
eng::MeshRef KeepFlags() {
    static const eng::MeshRef mesh = [] {
        Shape s;
        for (const float x : {-1.9f, 1.9f}) {
            // The cloth is 0.8 wide and its centre lies 0.4 outside the pole, so its inner edge
            // touches the pole: at x = 1.9 it spans 1.9 to 2.7. It is white in the mesh so that
            // the material gives the colour.
            s.Add(Box(), {x + (x < 0 ? -0.4f : 0.4f), 5.55f, 1.9f}, {0.8f, 0.5f, 0.04f}, glm::vec4(1));
            s.Add(Cone(), {x, 5.85f, 1.9f}, {0.16f, 0.2f, 0.16f}, {0.95f, 0.8f, 0.3f, 1});
        }
        return s.Done("KeepFlags", Shape::Facing::Upright);
    }();
    return mesh;
}

eng::MeshRef KeepRoof() {
    static const eng::MeshRef mesh = [] {
        Shape s;
        // A cone stands on its base, so this one reaches from 5.45 to 7.65, just over the tower's
        // top at 5.3, and the ball at 7.7 sits on its tip.
        s.Add(Cone(), {0, 5.45f, 0}, {2.7f, 2.2f, 2.7f}, glm::vec4(1));
        s.Add(Rod(), {0, 5.5f, 0}, {2.5f, 0.05f, 2.5f}, {0.7f, 0.7f, 0.7f, 1});
        s.Add(Ball(), {0, 7.7f, 0}, glm::vec3(0.25f), glm::vec4(1));
        return s.Done("KeepRoof", Shape::Facing::Upright);
    }();
    return mesh;
}

// The stone pedestal of a crystal: two octagonal steps and four posts.
eng::MeshRef CrystalPedestal() {
    static const eng::MeshRef mesh = [] {
        Shape s;
        // The lower step ends at 0.3 and the upper begins at 0.28; the small overlap leaves no gap
        // between them.
        s.Add(Rod(), {0, 0.15f, 0}, {2.6f, 0.15f, 2.6f}, kDarkStone);
        s.Add(Rod(), {0, 0.4f, 0}, {1.9f, 0.12f, 1.9f}, kStone);
        for (const glm::vec2 c : kCorners)
            s.Add(Box(), {c.x * 0.85f, 0.55f, c.y * 0.85f}, {0.22f, 0.5f, 0.22f}, kLightStone,
                  Turn({0, 1, 0}, 45));
        return s.Done("CrystalPedestal", Shape::Facing::Upright);
    }();
    return mesh;
}

// Small shards round a crystal's foot, in the crystal's glow.
eng::MeshRef CrystalShards() {
    static const eng::MeshRef mesh = [] {
        Shape s;
        const glm::vec3 shards[] = {{0.75f, 0.5f, 0.3f}, {-0.6f, 0.5f, 0.55f}, {-0.2f, 0.5f, -0.78f}};
        for (std::size_t i = 0; i < std::size(shards); ++i) {
            // The tilt of 18 degrees is applied first and the turn about y after it, so the three
            // shards lean in directions 120 degrees apart. In the reverse order they would all
            // lean the same way.
            const glm::quat lean = Turn({0, 1, 0}, 120.0f * static_cast<float>(i)) * Turn({0, 0, 1}, 18);
            s.Add(Cone(), shards[i], {0.28f, 0.6f, 0.28f}, glm::vec4(1), lean);
            // A shorter cone turned upside down on the same base gives the shard a pointed lower
            // end in place of a flat one.
            s.Add(Cone(), shards[i], {0.28f, 0.15f, 0.28f}, glm::vec4(1), lean * Turn({1, 0, 0}, 180));
        }
        return s.Done("CrystalShards");
    }();
    return mesh;
}

eng::MeshRef BuildingPad() {
    static const eng::MeshRef mesh = [] {
        Shape s;
        s.Add(Rod(), {0, 0.05f, 0}, {3.9f, 0.05f, 3.9f}, kDarkStone);
        // The top of this slab is at 0.25, and the inlay of AddBuildingPointVisual is set to rise
        // just above it.
        s.Add(Rod(), {0, 0.15f, 0}, {3.5f, 0.1f, 3.5f}, {0.74f, 0.72f, 0.67f, 1});
        for (const glm::vec2 c : kCorners)
            s.Add(Box(), {c.x * 1.2f, 0.3f, c.y * 1.2f}, {0.24f, 0.3f, 0.24f}, kStone, Turn({0, 1, 0}, 45));
        return s.Done("BuildingPad", Shape::Facing::Upright);
    }();
    return mesh;
}

// The child stays at the parent's origin without scale, so the coordinates inside a composed mesh
// are those of the parent.
eng::MeshRenderer& Draw(eng::Object& parent, const char* name, const eng::MeshRef& mesh,
                        const eng::MaterialRef& material) {
    return parent.GetWorld().Create(name, &parent).Add<eng::MeshRenderer>(mesh, material);
}

}  // namespace

void AddSpawnerVisual(eng::Object& spawner, Team team) {
    const auto& m = Materials();
    const int side = Side(team);
    // An object between the spawner and the parts, so that the animator and pose of the look act
    // on the drawing and not on the spawner itself.
    eng::Object& keep = spawner.GetWorld().Create("Keep", &spawner);
    Draw(keep, "Stones", KeepStones(), m.painted);
    eng::Object& walls =
        AddPart(keep, "Walls", eng::PrimitiveType::Cube, {0, 1.9f, 0}, {3.4f, 2.8f, 3.4f}, m.wall[side]);
    eng::Object& tower =
        AddPart(keep, "Tower", eng::PrimitiveType::Cylinder, {0, 4.3f, 0}, {2.0f, 1.0f, 2.0f}, m.wall[side]);
    Draw(keep, "Roof", KeepRoof(), m.roof[side]);
    Draw(keep, "Flags", KeepFlags(), m.wall[side]);
    // Only the walls and the tower are handed to the visual. The stones, roof and flags keep the
    // material chosen above.
    AddStructureLook<core::TowerVisual>(keep, spawner,
                                        {walls.Get<eng::MeshRenderer>(), tower.Get<eng::MeshRenderer>()},
                                        m.wall[0], m.wall[1]);
}

void AddCrystalVisual(eng::Object& crystal, Team team) {
    const auto& m = Materials();
    eng::World& world = crystal.GetWorld();
    Draw(crystal, "Pedestal", CrystalPedestal(), m.painted);
    Draw(crystal, "Shards", CrystalShards(), m.gem[Side(team)]);
    eng::Object& gem = world.Create("Gem", &crystal);
    // Scaled by 1.4, the gem reaches 0.98 below this point and 1.54 above it, so it hovers from
    // 0.92 to 3.44, clear of the pedestal's posts, which end at 0.8.
    gem.SetLocalPosition({0, 1.9f, 0});
    gem.SetLocalScale(glm::vec3(1.4f));
    auto& mesh = gem.Add<eng::MeshRenderer>(GemMesh(), m.gem[Side(team)]);
    // The look goes on the gem alone, so the pedestal and shards stay still when it is hit.
    AddStructureLook<core::CrystalVisual>(gem, crystal, {&mesh}, m.gem[0], m.gem[1]);
}

void AddBuildingPointVisual(eng::Object& point, Team team) {
    const auto& m = Materials();
    Draw(point, "Pad", BuildingPad(), m.painted);
    eng::Object& inlay = AddPart(point, "Inlay", eng::PrimitiveType::Cube, {0, 0.26f, 0}, {1.5f, 0.04f, 1.5f},
                                 m.inlay[Side(team)]);
    // Turned like this, the inlay points its corners along the axes, between the pad's posts on
    // the diagonals.
    inlay.SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
}

void AddMarkerArrow(eng::Object& object, glm::vec3 direction) {
    eng::Object& arrow = object.GetWorld().Create("Arrow", &object);
    arrow.SetLocalPosition(direction * 0.5f);
    // The mesh points along +z, and atan2(x, z) is the turn about y from there: (1, 0, 0) gives 90
    // degrees. Only x and z count, so a vertical part in the direction would move the arrow but
    // not tilt it.
    arrow.SetLocalRotation(glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0)));
    arrow.Add<eng::MeshRenderer>(ArrowMesh(), Materials().arrow);
}

}  // namespace content
