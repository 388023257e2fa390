/*
 * Assembles a tower's look at each stage: the finished tower by model and tier, the scaffold of
 * one being built, and the ruin. AddTowerLook lays the plinth and one painted detail mesh, then
 * the function for the model adds the large parts and fills the TowerLook with its anchors, height
 * and team renderers. The detail mesh repeats the body heights worked out in those functions from
 * kPlinthTop and TierHeight, so a changed proportion has to be changed in both places. The
 * scaffold uses the same helpers, and SetConstructionProgress raises its walls afterwards.
 * Materials, detail meshes, the ruin mesh and the crack images are made once and shared.
 */
#include "content/templates/TowerLooks.h"

#include "content/templates/Solids.h"
#include "content/templates/StructureTemplates.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

namespace {

struct LookMaterials {
    eng::MaterialRef stone, darkStone, wood, iron, gold, soot, orb, rune, painted;
};

const LookMaterials& Materials() {
    // The values fill the struct by position and all have the same type, so a change in the order
    // of the members has to be followed here; the compiler would not notice a swap.
    static const LookMaterials m{
        eng::MakeMaterial("TowerStone", {0.66f, 0.64f, 0.60f, 1}),
        eng::MakeMaterial("TowerDarkStone", {0.38f, 0.37f, 0.36f, 1}),
        eng::MakeMaterial("TowerWood", {0.45f, 0.30f, 0.17f, 1}),
        eng::MakeMaterial("TowerIron", {0.16f, 0.16f, 0.18f, 1}),
        Glowing("TowerGold", {0.95f, 0.78f, 0.25f, 1}, {0.25f, 0.18f, 0.02f, 1}),
        eng::MakeMaterial("TowerSoot", {0.12f, 0.11f, 0.10f, 1}),
        Glowing("MageOrb", {0.80f, 0.55f, 1.0f, 1}, {0.55f, 0.30f, 0.85f, 1}),
        Glowing("MageRune", {0.55f, 0.85f, 1.0f, 1}, {0.20f, 0.50f, 0.80f, 1}),
        eng::MakeMaterial("RuinStone"),  // the mesh's own colours
    };
    return m;
}

// Returns the renderer and not the object, as the team parts need it; callers that want to turn
// the part go through Owner().
eng::MeshRenderer& Part(eng::Object& parent, const char* name, eng::PrimitiveType type, glm::vec3 position,
                        glm::vec3 scale, const eng::MaterialRef& material) {
    return *AddPart(parent, name, type, position, scale, material).Get<eng::MeshRenderer>();
}

// An object with nothing to draw: a point for others to read, such as a muzzle, or a frame that
// moves, turns or scales the parts under it.
eng::Object& Anchor(eng::Object& parent, const char* name, glm::vec3 position) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    o.SetLocalPosition(position);
    return o;
}

constexpr glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
// The stone plinth every tower stands on.
constexpr float kPlinthTop = 0.5f;

// The side's material is applied at the first frame; until then the team parts show white.
eng::MeshRenderer& TeamPart(TowerLook& look, eng::Object& parent, const char* name, eng::PrimitiveType type,
                            glm::vec3 position, glm::vec3 scale) {
    eng::MeshRenderer& r = Part(parent, name, type, position, scale, nullptr);
    // A part left out of this list would keep its null material, since the list is how the side's
    // material finds it.
    look.teamParts.push_back(&r);
    return r;
}

// The cylinder is two units tall, so half the height serves as both its centre and its scale, and
// it spans 0 to kPlinthTop.
void Plinth(eng::Object& visual) {
    Part(visual, "Plinth", eng::PrimitiveType::Cylinder, {0, kPlinthTop * 0.5f, 0},
         {3.4f, kPlinthTop * 0.5f, 3.4f}, Materials().stone);
}

// Each tier makes a tower 15 % taller.
float TierHeight(int tier) {
    // Tiers count from 0 and the growth is on the first tier's height, not compounded: tiers 0, 1
    // and 2 give 1, 1.15 and 1.3.
    return 1 + 0.15f * static_cast<float>(tier);
}

// A pole with a flag in the side's colour.
void Banner(TowerLook& look, eng::Object& parent, glm::vec3 foot, float height) {
    // The foot is the lower end of the pole. The flag is 0.3 of the height tall around 0.8 of it,
    // so it hangs between 0.65 and 0.95, and its 0.7 of cloth starts at the pole and runs towards
    // +z.
    const auto& m = Materials();
    Part(parent, "BannerPole", eng::PrimitiveType::Cylinder, foot + glm::vec3(0, height * 0.5f, 0),
         {0.08f, height * 0.5f, 0.08f}, m.wood);
    TeamPart(look, parent, "Flag", eng::PrimitiveType::Cube, foot + glm::vec3(0, height * 0.8f, 0.35f),
             {0.04f, height * 0.3f, 0.7f});
}

void Archer(TowerLook& look, eng::Object& visual, int tier) {
    const auto& m = Materials();
    const float h = TierHeight(tier);
    // The shaft stretches with the tier but the plinth does not: its top is at 4.9 for tier 0 and
    // at 6.22 for tier 2. The platform and what stands on it are placed from here and keep their
    // size.
    const float shaftTop = kPlinthTop + 4.4f * h;
    TeamPart(look, visual, "Shaft", eng::PrimitiveType::Cylinder, {0, kPlinthTop + 2.2f * h, 0},
             {2.0f, 2.2f * h, 2.0f});
    Part(visual, "Platform", eng::PrimitiveType::Cube, {0, shaftTop + 0.2f, 0}, {3.0f, 0.4f, 3.0f},
         m.darkStone);
    for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
        Part(visual, "Merlon", eng::PrimitiveType::Cube, {c.x * 1.25f, shaftTop + 0.7f, c.y * 1.25f},
             {0.5f, 0.6f, 0.5f}, m.stone);
    // The platform's upper surface, as the slab is 0.4 thick. The muzzle is one unit higher, above
    // the merlons.
    look.top = &Anchor(visual, "Top", {0, shaftTop + 0.4f, 0});
    look.muzzle = &Anchor(visual, "Muzzle", {0, shaftTop + 1.4f, 0});
    // Level with the tops of the merlons; the banner of higher tiers rises above this and is not
    // counted.
    look.height = shaftTop + 1.0f;
    // The foot stands on top of the merlon at that corner.
    if (tier >= 1) Banner(look, visual, {-1.25f, shaftTop + 1.0f, -1.25f}, 1.8f);
    if (tier >= 2)
        Part(visual, "GoldBand", eng::PrimitiveType::Cylinder, {0, kPlinthTop + 3.0f * h, 0},
             {2.1f, 0.08f, 2.1f}, m.gold);
}

void Cannon(TowerLook& look, eng::Object& visual, int tier) {
    const auto& m = Materials();
    const float h = TierHeight(tier);
    const float drumTop = kPlinthTop + 2.4f * h;
    TeamPart(look, visual, "Drum", eng::PrimitiveType::Cylinder, {0, kPlinthTop + 1.2f * h, 0},
             {3.2f, 1.2f * h, 3.2f});
    Part(visual, "Rim", eng::PrimitiveType::Cylinder, {0, drumTop, 0}, {3.5f, 0.15f, 3.5f}, m.stone);
    // What turns with the gun hangs under this anchor, in its own frame, so the drum and the rim
    // stay still when it rotates. It sits on the rim's upper face.
    eng::Object& turret = Anchor(visual, "Turret", {0, drumTop + 0.15f, 0});
    Part(turret, "Carriage", eng::PrimitiveType::Cube, {0, 0.35f, 0}, {1.5f, 0.7f, 1.5f}, m.darkStone);
    const int barrels = tier >= 2 ? 2 : 1;
    for (int i = 0; i < barrels; ++i) {
        // A single barrel lies in the middle; a pair lies 0.35 to either side of it.
        const float x = barrels == 1 ? 0 : (i == 0 ? -0.35f : 0.35f);
        eng::MeshRenderer& barrel = Part(turret, "Barrel", eng::PrimitiveType::Cylinder, {x, 0.85f, 0.6f},
                                         {0.5f, 1.0f, 0.5f}, m.iron);
        // Cylinders stand along y, so a quarter turn about x lays the barrel along z. It is 2 long
        // around z = 0.6 and therefore ends at 1.6.
        barrel.Owner().SetLocalRotation(Turn(kX, 90));
    }
    if (tier >= 1)
        Part(turret, "BarrelBand", eng::PrimitiveType::Cylinder, {0, 0.85f, 1.4f}, {0.62f, 0.08f, 0.62f},
             m.gold)
            .Owner()
            .SetLocalRotation(Turn(kX, 90));
    look.turret = &turret;
    // A child of the turret, so it swings with the barrels, 0.2 in front of their ends. With two
    // barrels it lies between them.
    look.muzzle = &Anchor(turret, "Muzzle", {0, 0.85f, 1.8f});
    look.height = drumTop + 1.3f;
}

void Mage(TowerLook& look, eng::Object& visual, int tier) {
    const auto& m = Materials();
    const float h = TierHeight(tier);
    // At tier 0 this is 5.7, which puts the centre of the orb at 8.6.
    const float spireTop = kPlinthTop + 5.2f * h;
    TeamPart(look, visual, "Spire", eng::PrimitiveType::Cylinder, {0, kPlinthTop + 2.6f * h, 0},
             {1.5f, 2.6f * h, 1.5f});
    Part(visual, "Ledge", eng::PrimitiveType::Cylinder, {0, spireTop, 0}, {2.1f, 0.15f, 2.1f}, m.stone);
    TeamPart(look, visual, "Roof", eng::PrimitiveType::Cone, {0, spireTop + 0.15f, 0}, {2.3f, 1.9f, 2.3f});
    // The roof's tip is at spireTop + 2.05 and the orb's underside at spireTop + 2.5, so the orb
    // floats free above it.
    const float orbAt = spireTop + 2.9f;
    Part(visual, "Orb", eng::PrimitiveType::Sphere, {0, orbAt, 0}, glm::vec3(0.8f), m.orb);
    // One rune per tier, so none at tier 0. They are half a turn apart, which leaves room for two:
    // a third would land on the first.
    for (int i = 0; i < tier; ++i) {
        const float a = 180.0f * static_cast<float>(i);
        eng::MeshRenderer& rune =
            Part(visual, "Rune", eng::PrimitiveType::Cube, Turn(kY, a) * glm::vec3(1.1f, orbAt - 0.6f, 0),
                 glm::vec3(0.35f), m.rune);
        // Tilted about two axes, the cube no longer rests on a face.
        rune.Owner().SetLocalRotation(Turn(kZ, 45) * Turn(kX, 45));
    }
    look.muzzle = &Anchor(visual, "Muzzle", {0, orbAt, 0});
    // One anchor serves as both, so moving the muzzle moves the top as well.
    look.top = look.muzzle;
    look.height = orbAt + 0.4f;
}

void Barracks(TowerLook& look, eng::Object& visual, int tier) {
    const auto& m = Materials();
    const float h = TierHeight(tier);
    const float hallTop = kPlinthTop + 2.4f * h;
    // A cube is one unit tall, so its scale is the full 2.4 * h, unlike the halved scales of the
    // cylinders.
    TeamPart(look, visual, "Hall", eng::PrimitiveType::Cube, {0, kPlinthTop + 1.2f * h, 0},
             {3.6f, 2.4f * h, 2.8f});
    // A cube turned on its edge and squashed: the half above the hall is a low pitched roof.
    eng::Object& frame = Anchor(visual, "RoofFrame", {0, hallTop, 0});
    // The squash has to sit on a parent of the turned cube. Put on the cube itself it would act
    // before the turn and give a tilted slab. The half diagonal of the 2.2 square is 1.56, and
    // 0.45 of that puts the ridge 0.70 above the hall.
    frame.SetLocalScale({1, 0.45f, 1});
    // The ridge runs across the front, so the slopes face the camera.
    Part(frame, "Roof", eng::PrimitiveType::Cube, {0, 0, 0}, {3.9f, 2.2f, 2.2f}, m.wood)
        .Owner()
        .SetLocalRotation(Turn(kX, 45));
    // The hall is 2.8 deep, so its front face lies at z = -1.4 and the door stands out from it by
    // a little.
    Part(visual, "Door", eng::PrimitiveType::Cube, {0, kPlinthTop + 0.75f, -1.42f}, {1.0f, 1.5f, 0.08f},
         m.wood);
    // One shield more than the tier number, running from the left: tier 2 has them at x = -1.3,
    // -0.65 and 0. The turn about x makes the flat discs face the front.
    for (int i = 0; i <= tier; ++i)
        Part(visual, "Shield", eng::PrimitiveType::Cylinder,
             {-1.3f + 0.65f * static_cast<float>(i), kPlinthTop + 1.9f * h, -1.45f}, {0.45f, 0.04f, 0.45f},
             m.gold)
            .Owner()
            .SetLocalRotation(Turn(kX, 90));
    Banner(look, visual, {1.6f, hallTop, 1.2f}, 2.2f);
    look.top = &Anchor(visual, "Top", {0, hallTop, 0});
    look.muzzle = look.top;
    look.height = hallTop + 0.9f;
}

// A 64 x 64 white image crossed by `count` dark cracks, each a random walk; the same every run.
eng::TextureRef CrackTexture(int level) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<eng::Texture>();
    texture->name = "Cracks" + std::to_string(level);
    texture->width = texture->height = kSize;
    // Four bytes a pixel, all 255: opaque white.
    texture->pixels.assign(static_cast<std::size_t>(kSize * kSize * 4), 255);
    // The seed depends on the level alone, which makes the image repeatable. Adding one keeps
    // level 0 from starting at seed 0.
    std::uint32_t seed = 0x9e3779b9u * static_cast<std::uint32_t>(level + 1);
    auto next = [&seed](int range) {
        // The unsigned arithmetic wraps by definition, so overflow is harmless here. The low eight
        // bits are dropped because they repeat after short cycles in this kind of generator. Each
        // call advances the seed, so adding or reordering calls changes every crack that follows.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    // Level 0 has no cracks and stays white. Level 1 has 3 cracks of 28 steps and level 3 has 9 of
    // 44.
    const int cracks = 3 * level;
    // Cracks darken with the level: 115, 80 and 45 for levels 1 to 3. The floor of 40 takes effect
    // from level 4 and keeps the value from going negative and wrapping in the byte.
    const auto shade = static_cast<std::uint8_t>(std::max(40, 150 - 35 * level));
    for (int c = 0; c < cracks; ++c) {
        int x = next(kSize), y = next(kSize);
        const int length = 20 + 8 * level;
        for (int step = 0; step < length; ++step) {
            // Row times width plus column, times four bytes. Only the three colour bytes are
            // written below, so the alpha stays opaque.
            const std::size_t at = static_cast<std::size_t>(((y % kSize) * kSize + (x % kSize)) * 4);
            for (int k = 0; k < 3; ++k)
                texture->pixels[at + static_cast<std::size_t>(k)] = shade;
            // Each step goes 1 or 2 pixels to the right and at most 1 up or down, so a crack runs
            // across the image. It wraps at the edges, which lets it continue on the other side.
            x = (x + 1 + next(2) + kSize) % kSize;
            // The size is added before the remainder because y can reach -1, and a negative
            // remainder would index outside the image: -1 becomes 63.
            y = (y + next(3) - 1 + kSize) % kSize;
        }
    }
    return texture;
}

// The painted stonework of a tower of that model and tier, in one mesh: courses, doors, slits and
// windows, buttresses and corbels.
eng::MeshRef DetailMesh(TowerModel model, int tier) {
    // Keyed by model and tier, since the tier changes both the heights and the details. A second
    // tower of the same kind gets the same mesh.
    static std::map<std::pair<TowerModel, int>, eng::MeshRef> made;
    if (auto it = made.find({model, tier}); it != made.end()) return it->second;
    constexpr glm::vec4 stone{0.72f, 0.70f, 0.66f, 1}, dark{0.22f, 0.20f, 0.19f, 1},
        door{0.36f, 0.24f, 0.14f, 1}, iron{0.20f, 0.20f, 0.23f, 1}, window{0.62f, 0.88f, 1.0f, 1};
    const float h = TierHeight(tier);
    Shape s;
    // Each of `count` solids round the y axis at `radius`, turned to face out.
    const auto around = [&s](const eng::Mesh& solid, int count, float radius, float y, glm::vec3 size,
                             glm::vec4 colour, float offset = 0) {
        for (int i = 0; i < count; ++i) {
            // Angle 0 faces +z, so an offset of 180 puts the first solid at the front, on the side
            // of the doors. Three solids with that offset stand at 180, 300 and 60 degrees.
            const glm::quat turn =
                Turn(kY, offset + 360.0f * static_cast<float>(i) / static_cast<float>(count));
            s.Add(solid, turn * glm::vec3(0, y, radius), size, colour, turn);
        }
    };
    switch (model) {
        case TowerModel::Archer: {
            // The same height as shaftTop in Archer.
            const float top = kPlinthTop + 4.4f * h;
            s.Add(Rod(), {0, kPlinthTop + 0.3f, 0}, {2.3f, 0.3f, 2.3f}, stone);
            s.Add(Rod(), {0, kPlinthTop + 2.2f * h, 0}, {2.06f, 0.06f, 2.06f}, stone);
            s.Add(Box(), {0, kPlinthTop + 0.6f, -1.02f}, {0.62f, 1.1f, 0.1f}, door);
            // The two rows are set at fractions of the shaft's height, so they spread out as the
            // tower grows.
            for (const float at : {0.45f, 0.72f})
                around(Box(), 3, 1.0f, kPlinthTop + 4.4f * h * at, {0.14f, 0.55f, 0.08f}, dark, 180);
            // Eight corbels whose upper ends reach 0.02 into the platform, so no gap shows beneath
            // it.
            around(Box(), 8, 1.05f, top - 0.12f, {0.3f, 0.28f, 0.22f}, stone, 22.5f);
            break;
        }
        case TowerModel::Cannon:
            // Buttresses on the diagonals leave the front free for the door. Their height is twice
            // the height of their centre, so they stand on the plinth at any tier, and they end
            // 0.4 * h below the drum's top.
            around(Box(), 4, 1.6f, kPlinthTop + 1.0f * h, {0.55f, 2.0f * h, 0.5f}, stone, 45);
            s.Add(Box(), {0, kPlinthTop + 0.55f, -1.62f}, {0.7f, 1.1f, 0.1f}, door);
            // Slightly wider than the drum's 3.2, so the hoop shows around it.
            if (tier >= 1) s.Add(Rod(), {0, kPlinthTop + 1.7f * h, 0}, {3.28f, 0.07f, 3.28f}, iron);
            if (tier >= 2) {
                // Two balls side by side and a third above the midpoint between them: x 1.6 is
                // halfway from 1.45 to 1.75.
                for (const glm::vec3 ball : {glm::vec3(1.45f, 0.72f, -1.1f), glm::vec3(1.75f, 0.72f, -0.8f),
                                             glm::vec3(1.6f, 1.0f, -0.95f)})
                    s.Add(Ball(), ball, glm::vec3(0.42f), iron);
            }
            break;
        case TowerModel::Mage:
            s.Add(Rod(), {0, kPlinthTop + 0.35f, 0}, {1.95f, 0.35f, 1.95f}, stone);
            // The spire's radius is 0.75, so the windows are half sunk into its front. At tier 0
            // they stand at y 2.32, 3.62 and 4.92.
            for (const float at : {0.35f, 0.6f, 0.85f})
                s.Add(Box(), {0, kPlinthTop + 5.2f * h * at, -0.74f}, {0.22f, 0.42f, 0.08f}, window);
            // With an offset of 30 the six fall at 30, 90, 150 and so on, and none of them hangs
            // straight above the windows at 180.
            around(Box(), 6, 0.78f, kPlinthTop + 5.2f * h - 0.1f, {0.22f, 0.2f, 0.16f}, stone, 30);
            break;
        case TowerModel::Barracks: {
            const float hallTop = kPlinthTop + 2.4f * h;
            s.Pair(Box(), {1.05f, kPlinthTop + 1.3f * h, -1.42f}, {0.5f, 0.55f, 0.06f}, dark);
            s.Pair(Box(), {1.05f, kPlinthTop + 1.3f * h, -1.44f}, {0.6f, 0.07f, 0.04f}, door);
            s.Add(Box(), {1.1f, hallTop + 0.55f, 0.55f}, {0.42f, 1.1f, 0.42f}, stone);
            // As tall as the hall and centred on its middle, from the plinth to the eaves at any
            // tier.
            s.Pair(Box(), {1.82f, kPlinthTop + 1.2f * h, -1.42f}, {0.14f, 2.4f * h, 0.14f}, door);
            break;
        }
    }
    return made.emplace(std::pair{model, tier}, s.Done("TowerDetails", Shape::Facing::Upright)).first->second;
}

}  // namespace

// The tiers add parts at 1 and at 2. Beyond that a tower still grows taller, and only the runes
// and shields go on counting.
TowerLook AddTowerLook(eng::Object& visual, TowerModel model, int tier) {
    TowerLook look;
    Plinth(visual);
    visual.GetWorld()
        .Create("Details", &visual)
        .Add<eng::MeshRenderer>(DetailMesh(model, tier), Materials().painted);
    switch (model) {
        case TowerModel::Archer:
            Archer(look, visual, tier);
            break;
        case TowerModel::Cannon:
            Cannon(look, visual, tier);
            break;
        case TowerModel::Mage:
            Mage(look, visual, tier);
            break;
        case TowerModel::Barracks:
            Barracks(look, visual, tier);
            break;
    }
    return look;
}

ConstructionLook AddConstructionLook(eng::Object& visual, TowerModel model) {
    const auto& m = Materials();
    Plinth(visual);
    // TeamPart records into a TowerLook, so this one exists only to collect the renderers, and its
    // list is copied to the result once the walls are made.
    TowerLook parts;
    ConstructionLook look;
    // The broad models get box walls and a wider scaffold, the slender ones a round shaft.
    const bool wide = model == TowerModel::Cannon || model == TowerModel::Barracks;
    const float half = wide ? 1.7f : 1.3f;
    // Both kinds of wall are one unit tall with their foot at this anchor, so the anchor's y scale
    // is the height of the walls in units and they grow upwards from the plinth.
    eng::Object& stub = Anchor(visual, "Stub", {0, kPlinthTop, 0});
    TeamPart(parts, stub, "Walls", wide ? eng::PrimitiveType::Cube : eng::PrimitiveType::Cylinder,
             {0, 0.5f, 0}, wide ? glm::vec3(2.8f, 1, 2.6f) : glm::vec3(1.9f, 0.5f, 1.9f));
    look.teamParts = parts.teamParts;
    look.stub = &stub;
    // Needed at once: without it the walls would stand one unit high until progress is first set.
    SetConstructionProgress(stub, 0);
    // The poles reach 4 units above the plinth, and the finished walls 3, so the scaffold stays
    // taller than the building.
    for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
        Part(visual, "Pole", eng::PrimitiveType::Cylinder, {c.x * half, kPlinthTop + 2.0f, c.y * half},
             {0.14f, 2.0f, 0.14f}, m.wood);
    // Planks run along the front and the back only, each 0.1 longer than the pole spacing at
    // either end.
    for (const float y : {1.4f, 3.0f}) {
        Part(visual, "Plank", eng::PrimitiveType::Cube, {0, kPlinthTop + y, half},
             {2 * half + 0.2f, 0.12f, 0.12f}, m.wood);
        Part(visual, "Plank", eng::PrimitiveType::Cube, {0, kPlinthTop + y, -half},
             {2 * half + 0.2f, 0.12f, 0.12f}, m.wood);
    }
    Part(visual, "Stones", eng::PrimitiveType::Cube, {half + 0.6f, 0.25f, 0.4f}, {0.6f, 0.5f, 0.6f}, m.stone)
        .Owner()
        .SetLocalRotation(Turn(kY, 20));
    return look;
}

// Progress outside 0 to 1 is clamped. 0 gives a height of 0.2, 0.5 gives 1.6 and 1 gives 3, so the
// walls never vanish, not even at the start.
void SetConstructionProgress(eng::Object& stub, float progress) {
    // The walls rise from a course of stones to three units high.
    const float height = 0.2f + 2.8f * std::clamp(progress, 0.0f, 1.0f);
    stub.SetLocalScale({1, height, 1});
}

// What is left of a tower: the cracked plinth, a jagged ring of broken wall, fallen blocks and
// charred beams, all in one mesh.
eng::MeshRef RuinMesh() {
    static const eng::MeshRef mesh = [] {
        constexpr glm::vec4 stone{0.60f, 0.58f, 0.54f, 1}, dark{0.40f, 0.38f, 0.36f, 1},
            pale{0.70f, 0.68f, 0.63f, 1}, charred{0.16f, 0.13f, 0.11f, 1};
        Shape s;
        // The same size as Plinth draws, since AddRuinLook does not call it.
        s.Add(Rod(), {0, kPlinthTop * 0.5f, 0}, {3.4f, kPlinthTop * 0.5f, 3.4f}, dark);
        // Broken wall round the old shaft: eight blocks of uneven height, two of them fallen away.
        const float heights[] = {1.6f, 0.9f, 0.35f, 0, 1.2f, 0.5f, 0, 0.8f};
        for (int i = 0; i < 8; ++i) {
            const float h = heights[i];
            // A height of 0 marks a gap in the ring, here at blocks 3 and 6; a box of no height
            // would only add flat, useless faces.
            if (h <= 0) continue;
            const glm::quat around = Turn(kY, 45.0f * static_cast<float>(i));
            // The centre is half the height above the plinth, so blocks of different heights share
            // one base. The tilt is 4 degrees where i divides by 3 and -3 elsewhere; with 3 and 6
            // left out, block 0 is the only one to lean the other way.
            s.Add(Box(), around * glm::vec3(0, kPlinthTop + h * 0.5f, 0.85f), {0.78f, h, 0.34f},
                  i % 2 ? stone : pale, around * Turn(kZ, i % 3 == 0 ? 4.0f : -3.0f));
        }
        // A fallen cube by its centre, edge length and two angles in degrees. The tilt is applied
        // first and the yaw after it, so the yaw turns the block without changing how steeply it
        // leans.
        struct Block {
            glm::vec3 at;
            float size, yaw, tilt;
        };
        const Block blocks[] = {
            {{1.6f, 0.25f, 0.7f}, 0.55f, 20, 25},  {{-1.3f, 0.22f, 1.3f}, 0.45f, 65, 40},
            {{0.4f, 0.2f, -1.75f}, 0.4f, 110, 15}, {{-1.75f, 0.28f, -0.8f}, 0.6f, 150, 30},
            {{0.2f, 0.75f, 0.1f}, 0.5f, 35, 50},   {{2.1f, 0.15f, -0.9f}, 0.3f, 80, 10}};
        // Blocks larger than 0.5 take the lighter stone; the one of exactly 0.5 is dark.
        for (const Block& b : blocks)
            s.Add(Box(), b.at, glm::vec3(b.size), b.size > 0.5f ? stone : dark,
                  Turn(kY, b.yaw) * Turn(kX, b.tilt));
        // Beams of the fallen floor, burnt black.
        s.Add(Box(), {-0.3f, 0.9f, -0.2f}, {0.16f, 0.16f, 2.2f}, charred, Turn(kY, 30) * Turn(kX, 28));
        s.Add(Box(), {0.6f, 0.7f, 0.5f}, {2.0f, 0.14f, 0.14f}, charred, Turn(kY, -20) * Turn(kZ, 22));
        return s.Done("Ruin", Shape::Facing::Upright);
    }();
    return mesh;
}

void AddRuinLook(eng::Object& visual) {
    const auto& m = Materials();
    // Wider than the plinth's 3.4, so a burnt ring of 0.6 shows around it on the ground.
    Part(visual, "Scorch", eng::PrimitiveType::Cylinder, {0, 0.02f, 0}, {4.6f, 0.02f, 4.6f}, m.soot);
    visual.GetWorld().Create("Rubble", &visual).Add<eng::MeshRenderer>(RuinMesh(), m.painted);
}

const std::vector<eng::TextureRef>& CrackTextures() {
    // The index is the level of damage, from an unmarked image at 0 to the most cracked at 3, so
    // the order of the list matters to whoever picks by health.
    static const std::vector<eng::TextureRef> textures{CrackTexture(0), CrackTexture(1), CrackTexture(2),
                                                       CrackTexture(3)};
    return textures;
}

}  // namespace content
