#include "content/templates/Figures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/templates/Solids.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace content {

namespace {

using eng::Mesh;

constexpr glm::vec3 kX{1, 0, 0}, kUp{0, 1, 0};

// Heights of a figure 2.4 units tall, standing at the origin and facing +z.
constexpr float kHip = 0.85f;          // the legs hang from here; the body turns here
constexpr float kShoulder = 0.68f;     // above the hips
constexpr float kShoulderSide = 0.4f;  // from the middle
constexpr float kArm = 0.66f;          // shoulder to the middle of the hand
constexpr float kLegSide = 0.15f;
constexpr float kHeight = 2.4f;
// A figure whose height spans fewer pixels than this on screen (face on: the battle's camera, high
// above, sees it about half as tall) is drawn with its coarse parts. At the battle's zoom in a window
// of 1280 x 720 its height spans about 36 pixels, where the fine parts' details are smaller than a
// pixel; zoomed in or in a larger window it keeps them.
constexpr float kCoarseBelowPixels = 48;

// Palette of the painted parts.
namespace paint {
constexpr glm::vec4 skin{0.93f, 0.74f, 0.58f, 1}, orcSkin{0.42f, 0.64f, 0.28f, 1},
    orcDark{0.30f, 0.47f, 0.20f, 1}, hair{0.38f, 0.24f, 0.13f, 1}, beard{0.92f, 0.92f, 0.90f, 1},
    steel{0.74f, 0.76f, 0.80f, 1}, darkSteel{0.40f, 0.42f, 0.47f, 1}, leather{0.52f, 0.34f, 0.18f, 1},
    darkLeather{0.30f, 0.19f, 0.10f, 1}, wood{0.58f, 0.40f, 0.21f, 1}, darkWood{0.33f, 0.22f, 0.14f, 1},
    gold{0.98f, 0.80f, 0.28f, 1}, linen{0.86f, 0.80f, 0.66f, 1}, trousers{0.34f, 0.31f, 0.36f, 1},
    boots{0.26f, 0.17f, 0.10f, 1}, eye{0.06f, 0.05f, 0.05f, 1}, tusk{0.97f, 0.94f, 0.82f, 1},
    bone{0.90f, 0.86f, 0.74f, 1}, orb{0.62f, 0.92f, 1.0f, 1}, ember{1.0f, 0.42f, 0.12f, 1},
    feather{0.97f, 0.97f, 0.97f, 1};
}  // namespace paint

// Shades of the side's colour on the cloth (the material gives the hue).
constexpr glm::vec4 kCloth{1}, kClothShade{0.62f, 0.62f, 0.62f, 1}, kClothDark{0.38f, 0.38f, 0.38f, 1};

// What sets the trades and folks apart, in numbers.
struct Build {
    float bulk = 1;  // width of the body and limbs
    float headSize = 0.52f;
    float headY = 1.1f;  // above the hips
    float headZ = 0;
    float robe = 0;  // how far a robe reaches below the hips
    glm::vec4 skin = paint::skin;
    glm::vec4 sleeve = paint::linen;
    glm::vec4 legs = paint::trousers;
};

Build BuildOf(FigureKind kind) {
    Build b;
    if (kind.folk == Folk::Orc) {
        b.bulk = 1.15f;
        b.headSize = 0.58f;
        b.headY = 1.04f;
        b.headZ = 0.07f;
        b.skin = paint::orcSkin;
        b.sleeve = paint::orcSkin;
        b.legs = paint::leather;
    }
    switch (kind.trade) {
        case Trade::Knight:
            b.bulk *= 1.12f;
            b.sleeve = paint::steel;
            b.legs = paint::darkSteel;
            break;
        case Trade::Mage:
            b.robe = 0.62f;
            if (kind.folk == Folk::Human) b.sleeve = paint::linen;
            break;
        case Trade::Archer:
            if (kind.folk == Folk::Human) b.sleeve = paint::leather;
            break;
        case Trade::Spearman:
            break;
    }
    return b;
}

// The body's cloth, in the body's frame (origin at the hips): tunic or robe, and the cloth of the
// headgear and banner. All of it takes the side's colour.
eng::MeshRef ClothMesh(FigureKind kind, bool coarse) {
    const Build b = BuildOf(kind);
    Shape s(coarse);
    const float w = b.bulk;
    const float hem = -0.3f - b.robe;
    std::vector<glm::vec2> tunic{{0, hem},           {(0.36f + 0.12f * b.robe) * w, hem},
                                 {0.31f * w, 0.05f}, {0.37f * w, 0.66f},
                                 {0.2f * w, 0.8f},   {0, 0.8f}};
    // From afar: no waist and no shoulders, and five sides, which look as wide from every side.
    if (s.coarse) tunic = {tunic[0], tunic[1], tunic[3], tunic[5]};
    s.Add(Mesh::Lathe("Tunic", tunic, s.coarse ? 5 : 6), {0, 0, 0}, {1, 1, 0.78f}, kCloth);
    const glm::vec3 head{0, b.headY, b.headZ};
    const float r = b.headSize * 0.5f;
    switch (kind.trade) {
        case Trade::Archer:
            if (kind.folk == Folk::Human) {
                // A hood that rises to a point behind the head, and a short cape.
                s.Add(Ball(), head + glm::vec3(0, 0.05f, -0.09f), glm::vec3(b.headSize * 1.1f), kClothShade);
                s.Add(Spike(), head + glm::vec3(0, 0.12f, -0.2f), {0.3f, 0.35f, 0.3f}, kClothShade,
                      Turn(kX, -50));
            } else {
                s.Add(Box(), head + glm::vec3(0, 0.02f, 0), {b.headSize * 1.08f, 0.09f, b.headSize * 1.08f},
                      kCloth);  // a headband
            }
            // The cape; from afar only its back, which is what shows.
            if (s.coarse) {
                s.Add(Patch(), {0, 0.45f, -0.3f * w}, {0.55f * w, 0.7f, 0.05f}, kClothShade, Turn(kUp, 180));
            } else {
                s.Add(Box(), {0, 0.45f, -0.3f * w}, {0.55f * w, 0.7f, 0.05f}, kClothShade);
            }
            break;
        case Trade::Mage:
            // A pointed hat on a wide brim, its tip bent back.
            s.Add(s.coarse ? Disc() : Rod(), head + glm::vec3(0, r * 0.7f, 0),
                  {b.headSize * 1.7f, 0.02f, b.headSize * 1.7f}, kClothShade);
            s.Add(Cone(), head + glm::vec3(0, r * 0.7f, 0), {b.headSize * 0.95f, 0.55f, b.headSize * 0.95f},
                  kCloth);
            s.Add(Cone(), head + glm::vec3(0, r * 0.7f + 0.5f, -0.04f), {0.15f, 0.22f, 0.15f}, kClothShade,
                  Turn(kX, -35));
            break;
        case Trade::Knight:
            // A plume on the helm and a banner on the back.
            s.Add(Box(), head + glm::vec3(0, r + 0.12f, -0.03f), {0.07f, 0.22f, 0.36f}, kCloth);
            if (s.coarse) {
                // Its two sides, no edges.
                s.Add(Patch(), {0.34f, 1.3f, -0.34f * w}, {0.44f, 0.32f, 0.02f}, kCloth);
                s.Add(Patch(), {0.34f, 1.3f, -0.34f * w}, {0.44f, 0.32f, 0.02f}, kCloth, Turn(kUp, 180));
            } else {
                s.Add(Box(), {0.34f, 1.3f, -0.34f * w}, {0.44f, 0.32f, 0.02f}, kCloth);
            }
            break;
        case Trade::Spearman:
            // A dark stripe down the chest.
            s.Add(s.coarse ? Patch() : Box(), {0, 0.3f, 0.27f * w}, {0.18f, 0.6f, 0.04f}, kClothDark);
            break;
    }
    return s.Done("Cloth", Shape::Facing::Upright);
}

// The painted parts of the body's frame: head and face, neck, belt, armour and what is carried on
// the back.
eng::MeshRef TrimMesh(FigureKind kind, bool coarse) {
    using namespace paint;
    const Build b = BuildOf(kind);
    const bool orc = kind.folk == Folk::Orc;
    const float w = b.bulk;
    const glm::vec3 head{0, b.headY, b.headZ};
    const float r = b.headSize * 0.5f;
    Shape s(coarse);
    // From afar the marks smaller than a pixel are left out: the neck, the face, tusks, the belt.
    const bool fine = !s.coarse;
    if (fine) s.Add(Stick(), {0, 0.82f, b.headZ * 0.5f}, {0.2f * w, 0.08f, 0.2f * w}, b.skin);  // the neck
    // A knight's great helm hides the head and the face; an Orc's ears stick out of it.
    const bool helmed = kind.trade == Trade::Knight;
    if (!helmed) {
        s.Add(Ball(), head, glm::vec3(b.headSize), b.skin);
    }
    if (!helmed && fine) {
        // Eyes, and a nose or tusks.
        s.Pair(Patch(), head + glm::vec3(0.09f, 0.03f, r * 0.9f), {0.06f, 0.07f, 0.04f}, eye);
        if (orc) {
            s.Pair(Cone(), head + glm::vec3(0.08f, -0.12f, r * 0.78f), {0.06f, 0.12f, 0.06f}, tusk);
            s.Add(Patch(), head + glm::vec3(0, 0.1f, r * 0.85f), {0.24f, 0.04f, 0.05f}, orcDark);  // the brow
        } else {
            s.Add(Patch(), head + glm::vec3(0, -0.03f, r * 0.95f), {0.06f, 0.08f, 0.07f}, b.skin * 0.9f);
        }
    }
    if (orc) {
        s.Pair(Spike(), head + glm::vec3(r * 0.95f, 0.02f, 0), {0.09f, 0.2f, 0.09f}, b.skin,
               Turn({0, 0, 1}, -75));
    }
    if (fine) {
        s.Add(Tube(), {0, 0.02f, 0}, {0.66f * w, 0.05f, 0.52f * w}, darkLeather);  // the belt
        s.Add(Patch(), {0, 0.02f, 0.26f * w}, {0.1f, 0.09f, 0.03f}, gold);         // its buckle
    }
    switch (kind.trade) {
        case Trade::Archer: {
            if (!orc && fine)
                s.Add(Box(), head + glm::vec3(0, -0.16f, r * 0.55f), {0.24f, 0.1f, 0.16f}, hair);
            if (orc) s.Add(Cone(), head + glm::vec3(0, r * 0.8f, -0.05f), {0.14f, 0.28f, 0.14f}, hair);
            // A quiver on the back, its fletchings showing over the shoulder.
            const glm::quat slant = Turn({0, 0, 1}, 20);
            s.Add(fine ? Rod() : Stick(), {-0.12f, 0.45f, -0.36f * w}, {0.16f, 0.3f, 0.16f}, leather, slant);
            s.Add(Box(), {-0.24f, 0.78f, -0.36f * w}, {0.14f, 0.12f, 0.1f}, feather, slant);
            break;
        }
        case Trade::Mage:
            if (orc) {
                if (fine) s.Pair(Box(), head + glm::vec3(0.12f, -0.2f, r * 0.5f), {0.04f, 0.2f, 0.04f}, bone);
            } else {
                s.Add(Cone(), head + glm::vec3(0, -0.08f, r * 0.6f), {0.3f, 0.42f, 0.22f}, beard,
                      Turn(kX, 180));
            }
            break;
        case Trade::Knight:
            // A great helm with its eye slit, and pauldrons.
            s.Add(Rod(), head + glm::vec3(0, 0.02f, 0), {b.headSize * 1.12f, r * 1.05f, b.headSize * 1.12f},
                  steel);
            // Its slit shows even from afar: the helm's face.
            s.Add(Patch(), head + glm::vec3(0, 0.04f, r * 1.1f), {b.headSize * 0.8f, 0.05f, 0.04f}, eye);
            if (orc) {
                s.Pair(Spike(), head + glm::vec3(r * 1.05f, r * 0.6f, 0), {0.14f, 0.42f, 0.14f}, bone,
                       Turn({0, 0, 1}, -40));
            }
            if (fine) {
                s.Pair(Ball(), {kShoulderSide * w, kShoulder + 0.02f, 0}, {0.34f * w, 0.22f, 0.34f * w},
                       orc ? darkSteel : steel);
            } else {
                // From afar the pauldrons' tops: low caps on the shoulders.
                s.Pair(Cone(), {kShoulderSide * w, kShoulder - 0.09f, 0}, {0.34f * w, 0.22f, 0.34f * w},
                       orc ? darkSteel : steel);
            }
            // The banner's pole.
            if (fine) s.Add(Stick(), {0.12f, 0.85f, -0.34f * w}, {0.04f, 0.6f, 0.04f}, darkWood);
            break;
        case Trade::Spearman:
            // A round helmet with a rim; the Orc's has horns.
            s.Add(Ball(), head + glm::vec3(0, r * 0.25f, 0), glm::vec3(b.headSize * 1.08f),
                  orc ? darkSteel : steel);
            s.Add(fine ? Rod() : Disc(), head + glm::vec3(0, r * 0.2f, 0),
                  {b.headSize * 1.3f, 0.02f, b.headSize * 1.3f}, orc ? darkSteel : steel);
            if (orc) {
                s.Pair(Spike(), head + glm::vec3(r * 0.9f, r * 0.6f, 0), {0.12f, 0.34f, 0.12f}, bone,
                       Turn({0, 0, 1}, -55));
            }
            break;
    }
    return s.Done("Trim", Shape::Facing::Upright);
}

// An arm hanging from the shoulder, and its hand. From afar the sleeve reaches down over the hand,
// without its ends (one is in the shoulder, the other a pixel's part).
void ArmOf(Shape& s, const Build& b, FigureKind kind) {
    const float w = b.bulk;
    const float hand = 0.15f * w;
    if (s.coarse) {
        const float top = 0.02f, end = -kArm - hand / 2;  // the shoulder's top, the hand's end
        s.Add(Sleeve(), {0, (top + end) / 2, 0}, {0.17f * w, top - end, 0.17f * w}, b.sleeve);
        return;
    }
    s.Add(Box(), {0, -0.28f, 0}, {0.17f * w, 0.6f, 0.17f * w}, b.sleeve);
    s.Add(Box(), {0, -kArm, 0}, glm::vec3(hand), kind.trade == Trade::Knight ? paint::darkSteel : b.skin);
}

// The weapon hand's arm, hanging from the shoulder, with its weapon in the hand.
eng::MeshRef WeaponArmMesh(FigureKind kind, bool coarse) {
    using namespace paint;
    const Build b = BuildOf(kind);
    const bool orc = kind.folk == Folk::Orc;
    const glm::vec3 hand{0, -kArm, 0};
    Shape s(coarse);
    const bool fine = !s.coarse;
    ArmOf(s, b, kind);
    switch (kind.trade) {
        case Trade::Knight:
            if (orc) {
                // An axe: its haft across the hand, its blade below the haft's end.
                s.Add(Stick(), hand + glm::vec3(0, 0, 0.4f), {0.07f, 0.65f, 0.07f}, darkWood, Turn(kX, 90));
                s.Add(Box(), hand + glm::vec3(0, -0.2f, 0.9f), {0.05f, 0.46f, 0.3f}, steel);
                if (fine) {
                    s.Add(Box(), hand + glm::vec3(0, -0.42f, 0.9f), {0.05f, 0.08f, 0.4f}, darkSteel);
                    s.Add(Cone(), hand + glm::vec3(0, 0.04f, 0.9f), {0.07f, 0.18f, 0.07f}, darkSteel);
                }
            } else {
                // A sword with a gold guard.
                if (fine) {
                    s.Add(Box(), hand + glm::vec3(0, 0, -0.02f), {0.05f, 0.05f, 0.22f}, darkLeather);
                    s.Add(Box(), hand + glm::vec3(0, 0, 0.11f), {0.32f, 0.06f, 0.06f}, gold);
                    s.Add(Box(), hand + glm::vec3(0, 0, 0.6f), {0.12f, 0.03f, 0.92f}, steel);
                } else {
                    // The blade's flats and edges; its ends are a pixel's part.
                    s.Add(Sleeve(), hand + glm::vec3(0, 0, 0.6f), {0.12f, 0.92f, 0.03f}, steel, Turn(kX, 90));
                }
            }
            break;
        case Trade::Spearman: {
            // A spear held level, slanted in the hand so that it points ahead when the arm reaches forward.
            const glm::quat slant = Turn(kX, 45);
            const glm::vec3 along = slant * glm::vec3(0, 0, 1);
            s.Add(Stick(), hand + along * 0.5f, {0.06f, 1.25f, 0.06f}, wood, slant * Turn(kX, 90));
            s.Add(Cone(), hand + along * 1.72f, {0.13f, 0.34f, 0.05f}, steel, slant * Turn(kX, 90));
            if (orc && fine) s.Add(Box(), hand + along * 1.6f, {0.1f, 0.1f, 0.1f}, bone, slant);
            break;
        }
        case Trade::Mage:
            // A staff standing from the hand, its head above the figure's shoulder.
            s.Add(Stick(), hand + glm::vec3(0, 0.22f, 0), {0.07f, 0.95f, 0.07f}, orc ? darkWood : wood);
            if (orc) {
                s.Add(Ball(), hand + glm::vec3(0, 1.25f, 0), {0.26f, 0.24f, 0.28f}, bone);
                if (fine) s.Pair(Box(), hand + glm::vec3(0.05f, 1.27f, 0.11f), {0.05f, 0.05f, 0.04f}, ember);
                s.Pair(Spike(), hand + glm::vec3(0.12f, 1.3f, 0), {0.06f, 0.22f, 0.06f}, bone,
                       Turn({0, 0, 1}, -40));
            } else {
                s.Add(Ball(), hand + glm::vec3(0, 1.3f, 0), glm::vec3(0.26f), orb);
                if (fine)
                    s.Pair(Box(), hand + glm::vec3(0.1f, 1.22f, 0), {0.03f, 0.22f, 0.03f}, gold,
                           Turn({0, 0, 1}, 20));
            }
            break;
        case Trade::Archer:
            // The drawing hand holds an arrow.
            if (fine) {
                s.Add(Stick(), hand + glm::vec3(0, 0, 0.25f), {0.02f, 0.3f, 0.02f}, wood, Turn(kX, 90));
                s.Add(Box(), hand + glm::vec3(0, 0, 0.56f), {0.05f, 0.05f, 0.08f}, darkSteel);
            }
            break;
    }
    return s.Done("WeaponArm");
}

// The other arm: a bow for archers, the free hand of the others (spearmen and knights carry a
// shield on it, drawn apart in the side's colour).
eng::MeshRef OffArmMesh(FigureKind kind, bool coarse) {
    using namespace paint;
    const Build b = BuildOf(kind);
    const glm::vec3 hand{0, -kArm, 0};
    Shape s(coarse);
    ArmOf(s, b, kind);
    if (kind.trade == Trade::Archer) {
        // A bow across the hand, upright when the arm is raised ahead; its limbs bend back.
        const glm::vec4 bow = kind.folk == Folk::Orc ? darkWood : wood;
        if (!s.coarse) s.Add(Box(), hand, {0.06f, 0.06f, 0.24f}, darkLeather);
        for (const float side : {-1.0f, 1.0f}) {
            s.Add(Stick(), hand + glm::vec3(0, 0.09f, side * 0.38f), {0.05f, 0.26f, 0.05f}, bow,
                  Turn(kX, side * 22) * Turn(kX, 90));
        }
        if (!s.coarse)  // the string
            s.Add(Stick(), hand + glm::vec3(0, 0.2f, 0), {0.015f, 0.63f, 0.015f}, feather, Turn(kX, 90));
    }
    return s.Done("OffArm");
}

// A shield on the forearm, facing ahead while the arm is held at its rest; the side's colour with a
// painted rim and boss in the trim.
eng::MeshRef ShieldMesh(FigureKind kind, float armRest, bool coarse) {
    Shape s(coarse);
    const glm::quat face = Turn(kX, armRest);  // undoes the arm's rest swing
    const glm::vec3 at{0, -0.42f, 0.13f};
    if (kind.trade == Trade::Knight) {
        if (s.coarse) {
            // Its face and back; its rim is a pixel's part.
            s.Add(Patch(), at, {0.46f, 0.56f, 0.06f}, kCloth, face);
            s.Add(Patch(), at, {0.46f, 0.56f, 0.06f}, kCloth, face * Turn(kUp, 180));
        } else {
            s.Add(Box(), at, {0.46f, 0.56f, 0.06f}, kCloth, face);
        }
        s.Add(Cone(), at + face * glm::vec3(0, -0.28f, 0), {0.46f, 0.24f, 0.06f}, kCloth,
              face * Turn(kX, 180));
        s.Add(Patch(), at + face * glm::vec3(0, 0.02f, 0.04f), {0.08f, 0.5f, 0.02f}, kClothDark, face);
    } else {
        s.Add(s.coarse ? Disc() : Rod(), at, {0.6f, 0.03f, 0.6f}, kCloth, face * Turn(kX, 90));
        // The boss; from afar a dark square on the shield's face.
        s.Add(s.coarse ? Patch() : Ball(), at + face * glm::vec3(0, 0, 0.04f), {0.14f, 0.14f, 0.08f},
              kClothDark, face);
    }
    return s.Done("Shield");
}

eng::MeshRef LegMesh(FigureKind kind, bool coarse) {
    const Build b = BuildOf(kind);
    const float w = b.bulk;
    Shape s(coarse);
    // The thigh's ends are buried in the tunic and the boot.
    s.Add(Sleeve(), {0, -0.32f, 0}, {0.2f * w, 0.62f, 0.22f * w}, b.legs);
    // From afar the boot without its top and sole.
    s.Add(s.coarse ? Sleeve() : Box(), {0, -0.73f, 0.05f}, {0.22f * w, 0.24f, 0.32f * w},
          kind.trade == Trade::Knight ? paint::darkSteel : paint::boots);
    return s.Done("Leg");
}

// Swing angles at rest, per joint, by trade.
std::array<float, kJointCount> RestOf(Trade trade) {
    switch (trade) {
        case Trade::Archer:
            return {0, 15, 10, 0, 0};
        case Trade::Spearman:
            return {0, 35, 45, 0, 0};
        case Trade::Knight:
            return {0, 35, 20, 0, 0};
        case Trade::Mage:
            return {0, 10, 5, 0, 0};
    }
    return {};
}

// Where the weapon's business end is, on the weapon arm.
glm::vec3 WeaponPoint(Trade trade) {
    switch (trade) {
        case Trade::Knight:
            return {0, -kArm, 0.7f};
        case Trade::Spearman:
            return glm::vec3(0, -kArm, 0) + Turn(kX, 45) * glm::vec3(0, 0, 1.6f);
        case Trade::Mage:
            return {0, 1.3f - kArm, 0};
        case Trade::Archer:
            break;
    }
    return {0, -kArm, 0.4f};
}

// Every part's fine mesh and its coarse one.
struct FigureParts {
    struct Part {
        eng::MeshRef fine, coarse;
        float coarseBelowPixels = 0;  // the fine mesh's sphere on screen under which it turns coarse
    };
    Part cloth, trim, weaponArm, offArm, shield, leg;
};

const FigureParts& PartsOf(FigureKind kind) {
    static std::map<std::pair<Folk, Trade>, FigureParts> made;
    auto [it, fresh] = made.try_emplace({kind.folk, kind.trade});
    if (fresh) {
        // Each part turns coarse at the same height of the figure on screen: its mesh's sphere is
        // that much smaller than the figure as the part is.
        const auto both = [](auto make) {
            eng::MeshRef fine = make(false);
            const float below = kCoarseBelowPixels * glm::length(fine->GetBounds().Size()) / kHeight;
            return FigureParts::Part{std::move(fine), make(true), below};
        };
        const bool shielded = kind.trade == Trade::Knight || kind.trade == Trade::Spearman;
        it->second = {both([&](bool c) { return ClothMesh(kind, c); }),
                      both([&](bool c) { return TrimMesh(kind, c); }),
                      both([&](bool c) { return WeaponArmMesh(kind, c); }),
                      both([&](bool c) { return OffArmMesh(kind, c); }),
                      shielded ? both([&](bool c) { return ShieldMesh(kind, RestOf(kind.trade)[1], c); })
                               : FigureParts::Part{},
                      both([&](bool c) { return LegMesh(kind, c); })};
    }
    return it->second;
}

// A loop of one stride: `rest` plus a wave of `amplitude` degrees, starting at `phase` (in turns).
eng::AnimationCurve Wave(float rest, float amplitude, float phase) {
    std::vector<eng::Keyframe> keys;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float a = glm::two_pi<float>() * (t + phase);
        const float slope = glm::two_pi<float>() * amplitude * std::cos(a);
        keys.push_back({t, rest + amplitude * std::sin(a), slope, slope});
    }
    return eng::AnimationCurve(std::move(keys));
}

// A curve through (time, angle) points with flat tangents: holds ease in and out of each pose.
eng::AnimationCurve Poses(std::initializer_list<std::pair<float, float>> points) {
    std::vector<eng::Keyframe> keys;
    for (const auto& [t, v] : points)
        keys.push_back({t, v, 0, 0});
    return eng::AnimationCurve(std::move(keys));
}

eng::AnimationCurve Still(float angle) {
    return Poses({{0, angle}});
}

}  // namespace

FigureKind FigureOf(std::string_view unitName, AttackKind attack) {
    FigureKind kind;
    kind.folk = unitName.starts_with("Orc") ? Folk::Orc : Folk::Human;
    const auto named = [&](std::string_view trade) { return unitName.find(trade) != std::string_view::npos; };
    if (named("Archer")) {
        kind.trade = Trade::Archer;
    } else if (named("Spear")) {
        kind.trade = Trade::Spearman;
    } else if (named("Mage")) {
        kind.trade = Trade::Mage;
    } else if (named("Knight")) {
        kind.trade = Trade::Knight;
    } else {
        switch (attack) {
            case AttackKind::Melee:
                kind.trade = Trade::Knight;
                break;
            case AttackKind::Ranged:
            case AttackKind::MultiShot:
            case AttackKind::Rain:
                kind.trade = Trade::Archer;
                break;
            case AttackKind::Laser:
            case AttackKind::Lightning:
                kind.trade = Trade::Mage;
                break;
        }
    }
    return kind;
}

std::shared_ptr<const FigureMotions> MotionsOf(Trade trade) {
    static std::map<Trade, std::shared_ptr<const FigureMotions>> made;
    if (auto it = made.find(trade); it != made.end()) return it->second;
    auto m = std::make_shared<FigureMotions>();
    m->rest = RestOf(trade);
    const auto& rest = m->rest;
    constexpr auto body = static_cast<std::size_t>(Joint::Body),
                   left = static_cast<std::size_t>(Joint::LeftArm),
                   right = static_cast<std::size_t>(Joint::RightArm),
                   leftLeg = static_cast<std::size_t>(Joint::LeftLeg),
                   rightLeg = static_cast<std::size_t>(Joint::RightLeg);

    FigureMotion idle{"Idle", 0, {}};
    for (std::size_t j = 0; j < kJointCount; ++j)
        idle.swing[j] = Still(rest[j]);
    FigureMotion walk{"Walk", 0, {}};
    walk.swing[body] = Wave(4, 2, 0.25f);
    walk.swing[leftLeg] = Wave(0, 30, 0);
    walk.swing[rightLeg] = Wave(0, 30, 0.5f);
    // Arms swing against the legs; a weapon arm less.
    walk.swing[left] = Wave(rest[left], trade == Trade::Archer ? 10 : 18, 0.5f);
    walk.swing[right] = Wave(rest[right], 10, 0);

    // The blow or the shot, with its decisive moment where the clip's key frames put the attack:
    // a blow lands through the middle, a shot leaves at half time.
    FigureMotion attack{"Attack", 0, {}};
    attack.swing[leftLeg] = Poses({{0, 0}, {0.4f, 16}, {0.8f, 16}, {1, 0}});
    attack.swing[rightLeg] = Poses({{0, 0}, {0.4f, -12}, {0.8f, -12}, {1, 0}});
    switch (trade) {
        case Trade::Knight:  // an overhead chop
            attack.swing[right] = Poses(
                {{0, rest[right]}, {0.25f, 170}, {0.34f, 165}, {0.48f, 75}, {0.7f, 65}, {1, rest[right]}});
            attack.swing[left] = Poses({{0, rest[left]}, {0.3f, 55}, {0.7f, 55}, {1, rest[left]}});
            attack.swing[body] = Poses({{0, 0}, {0.25f, -8}, {0.48f, 16}, {0.7f, 12}, {1, 0}});
            break;
        case Trade::Spearman:  // a lunge
            attack.swing[right] =
                Poses({{0, rest[right]}, {0.28f, 20}, {0.45f, 80}, {0.68f, 75}, {1, rest[right]}});
            attack.swing[left] = Poses({{0, rest[left]}, {0.3f, 50}, {0.7f, 50}, {1, rest[left]}});
            attack.swing[body] = Poses({{0, 0}, {0.28f, -6}, {0.45f, 20}, {0.68f, 16}, {1, 0}});
            break;
        case Trade::Archer:  // raise the bow, draw, loose
            attack.swing[left] = Poses({{0, rest[left]}, {0.2f, 90}, {0.85f, 90}, {1, rest[left]}});
            attack.swing[right] = Poses(
                {{0, rest[right]}, {0.22f, 70}, {0.46f, 88}, {0.52f, 110}, {0.8f, 80}, {1, rest[right]}});
            attack.swing[body] = Poses({{0, 0}, {0.3f, -4}, {0.52f, 4}, {1, 0}});
            break;
        case Trade::Mage:  // the staff swung back, then its head thrown towards the foe
            attack.swing[right] =
                Poses({{0, rest[right]}, {0.3f, 35}, {0.5f, -50}, {0.75f, -35}, {1, rest[right]}});
            attack.swing[left] =
                Poses({{0, rest[left]}, {0.35f, 40}, {0.5f, 100}, {0.8f, 90}, {1, rest[left]}});
            attack.swing[body] = Poses({{0, 0}, {0.3f, -8}, {0.5f, 14}, {0.8f, 10}, {1, 0}});
            break;
    }

    // The flinch of a hit, over whatever else the figure does.
    FigureMotion hit{"Hit", 1, {}};
    hit.swing[body] = Poses({{0, 0}, {0.25f, -16}, {1, 0}});
    hit.swing[left] = Poses({{0, 0}, {0.25f, 25}, {1, 0}});
    hit.swing[right] = Poses({{0, 0}, {0.25f, 15}, {1, 0}});

    m->motions = {idle, walk, attack, hit};
    made.emplace(trade, m);
    return m;
}

std::array<float, kJointCount> FigurePose::Swings() const {
    if (!motions) return {};
    std::array<float, kJointCount> out = motions->rest;
    const eng::Animator* animator = animatorRef.Get();
    if (!animator) animator = Owner().Get<eng::Animator>();
    if (!animator) return out;
    // The current state of each layer, read once.
    constexpr int kLayers = 2;
    std::array<eng::Animator::StateInfo, kLayers> layers{};
    for (int l = 0; l < kLayers && l < animator->LayerCount(); ++l)
        layers[static_cast<std::size_t>(l)] = animator->GetCurrentStateInfo(l);
    bool based = false;
    for (const FigureMotion& motion : motions->motions) {
        if (motion.layer < 0 || motion.layer >= kLayers || (motion.layer == 0 && based)) continue;
        const auto& info = layers[static_cast<std::size_t>(motion.layer)];
        if (!info.clip || info.state != motion.state) continue;
        const float t = info.loop ? info.normalizedTime - std::floor(info.normalizedTime)
                                  : std::clamp(info.normalizedTime, 0.0f, 1.0f);
        for (std::size_t j = 0; j < kJointCount; ++j) {
            if (motion.swing[j].Keys().empty()) continue;
            const float angle = motion.swing[j].Evaluate(t);
            // The base layer sets the pose; a layer above adds to it.
            out[j] = motion.layer == 0 ? angle : out[j] + angle;
        }
        based = based || motion.layer == 0;
    }
    return out;
}

namespace {

// The figures of a world, for its figure pass.
struct FigurePoseList {
    std::vector<eng::Ref<FigurePose>> poses;
};

// A figure's reach beyond its hips: its height and the longest weapon.
constexpr float kFigureReach = 2.6f;

class FigurePosePass final : public eng::System {
public:
    explicit FigurePosePass(FigurePoseList& list) : list(list) {}

    void LateUpdate(eng::World& world) override {
        const eng::Camera* camera = eng::Camera::Main(world);
        if (!camera) return;
        const glm::mat4 view = camera->ViewMatrix();
        const float halfHeight = camera->orthographicSize + kFigureReach;
        const float halfWidth = camera->orthographicSize * camera->Aspect() + kFigureReach;
        auto& poses = list.poses;
        for (std::size_t i = 0; i < poses.size();) {
            FigurePose* pose = poses[i].Get();
            if (!pose) {
                // Gone with its soldier: the last one takes its place.
                poses[i] = poses.back();
                poses.pop_back();
                continue;
            }
            ++i;
            if (!pose->IsActive()) continue;
            const glm::vec4 at = view * glm::vec4(pose->Owner().Position() + glm::vec3(0, kHip, 0), 1);
            if (std::abs(at.x) > halfWidth || std::abs(at.y) > halfHeight) continue;
            pose->Pose();
        }
    }

private:
    FigurePoseList& list;
};

}  // namespace

void InstallFigurePoses(eng::World& world) {
    if (world.Find<FigurePoseList>()) return;
    auto& list = world.Provide(std::make_unique<FigurePoseList>());
    world.AddSystem(std::make_unique<FigurePosePass>(list));
}

void FigurePose::Start() {
    animatorRef = Owner().Get<eng::Animator>();
    if (auto* list = GetWorld().Find<FigurePoseList>()) list->poses.emplace_back(this);
}

void FigurePose::Pose() {
    const std::array<float, kJointCount> swings = Swings();
    for (std::size_t j = 0; j < kJointCount; ++j) {
        // A joint that holds still is left alone: nothing below it has moved.
        if (posed && swings[j] == shown[j]) continue;
        eng::Object* joint = joints[j].Get();
        // Forward is a turn from -y towards +z, which is negative about x.
        if (joint) joint->SetLocalRotation(glm::angleAxis(glm::radians(-swings[j]), kX));
    }
    shown = swings;
    posed = true;
}

const eng::MaterialRef& PaintedMaterial() {
    static const eng::MaterialRef m = eng::MakeMaterial("FigurePaint");
    return m;
}

eng::MeshRef CrownMesh() {
    static const eng::MeshRef mesh = [] {
        Shape s;
        s.Add(Rod(), {0, 0.06f, 0}, {0.46f, 0.06f, 0.46f}, paint::gold);
        for (int i = 0; i < 5; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 5;
            s.Add(Cone(), {0.2f * std::cos(a), 0.1f, 0.2f * std::sin(a)}, {0.1f, 0.26f, 0.1f}, paint::gold);
        }
        s.Add(Ball(), {0, 0.14f, 0.23f}, glm::vec3(0.09f), {0.9f, 0.1f, 0.15f, 1});
        return s.Done("Crown");
    }();
    return mesh;
}

Figure AddFigure(eng::Object& look, FigureKind kind, const eng::MaterialRef& cloth) {
    const FigureParts& parts = PartsOf(kind);
    const Build b = BuildOf(kind);
    eng::World& world = look.GetWorld();
    Figure figure;
    const auto joint = [&](const char* name, eng::Object& parent, glm::vec3 at) -> eng::Object& {
        eng::Object& o = world.Create(name, &parent);
        o.SetLocalPosition(at);
        return o;
    };
    const auto draw = [&](eng::Object& on, const FigureParts::Part& part, const eng::MaterialRef& material) {
        auto& r = on.Add<eng::MeshRenderer>(part.fine, material);
        r.SetCoarseMesh(part.coarse, part.coarseBelowPixels);
        figure.all.push_back(&r);
        return &r;
    };
    const eng::MaterialRef& painted = PaintedMaterial();
    eng::Object& bodyJoint = joint("Body", look, {0, kHip, 0});
    // Each joint draws its parts itself: every object less is one less to place each frame.
    figure.cloth.push_back(draw(bodyJoint, parts.cloth, cloth));
    draw(bodyJoint, parts.trim, painted);
    const float shoulder = kShoulderSide * b.bulk;
    eng::Object& right = joint("RightArm", bodyJoint, {shoulder, kShoulder, 0});
    draw(right, parts.weaponArm, painted);
    eng::Object& left = joint("LeftArm", bodyJoint, {-shoulder, kShoulder, 0});
    draw(left, parts.offArm, painted);
    if (parts.shield.fine) figure.cloth.push_back(draw(left, parts.shield, cloth));
    eng::Object& leftLeg = joint("LeftLeg", look, {-kLegSide * b.bulk, kHip, 0});
    draw(leftLeg, parts.leg, painted);
    eng::Object& rightLeg = joint("RightLeg", look, {kLegSide * b.bulk, kHip, 0});
    draw(rightLeg, parts.leg, painted);

    auto& pose = look.Add<FigurePose>();
    pose.joints = {&bodyJoint, &left, &right, &leftLeg, &rightLeg};
    pose.motions = MotionsOf(kind.trade);
    const float r = b.headSize * 0.5f;
    figure.eyes = {0, kHip + b.headY + 0.03f, b.headZ + r * 0.95f};
    figure.headTop = kHip + b.headY + r;
    figure.weaponArm = &right;
    figure.weaponAt = WeaponPoint(kind.trade);
    return figure;
}

}  // namespace content
