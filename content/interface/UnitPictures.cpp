/*
 * Paints the round portraits of soldiers and towers in code and registers them as icon textures
 * under their sprite ids. The table kPictures drives it: RegisterUnitPictures walks the rows,
 * Paint lays down the background and then calls the painter for the row's kind. Shapes are signed
 * distances, negative inside, over a unit square whose y grows downwards. Each layer covers the
 * ones before it, so the order of the calls is the order from back to front.
 */
#include "content/interface/UnitPictures.h"

#include <array>
#include <string>

#include "engine/render/IconPainter.h"
#include "engine/render/Icons.h"

namespace content {

namespace {

using namespace eng::icons;

// A new kind needs a case in BackgroundColour and in Paint, and one in Tower if it is a building;
// without them it gets a grey disc with nothing on it.
enum class Kind { Archer, Spearman, Knight, Mage, ArcherTower, CannonTower, MageTower, Barracks };

// A soldier (of either side), or a tower of a kind at an upgrade tier (0 for a base tower) on one of
// the two upgrade branches (its banner's colour).
struct Picture {
    // Only a view, so it has to point at text that outlives the table, as the literals below do.
    std::string_view spriteId;
    Kind kind;
    // Read for soldiers only; the tower painter does not look at it.
    bool orc = false;
    // Sets the number of chevrons, and anything above 0 also raises the banner. Soldiers ignore
    // both the tier and the branch.
    int tier = 0;
    int branch = 0;
};

// The count is written out and has to follow the rows. One row too many does not compile, but one
// too few leaves a blank entry, which would be painted as a human archer, the first kind, and
// registered without a proper id. As an example of a row, SniperTower with tier 2 and branch 0 is
// an archer tower with two chevrons and a red banner.
constexpr std::array<Picture, 28> kPictures{{
    {"Sprites/Units/HumanArcher", Kind::Archer},
    {"Sprites/Units/HumanSpearman", Kind::Spearman},
    {"Sprites/Units/HumanKnight", Kind::Knight},
    {"Sprites/Units/HumanMage", Kind::Mage},
    {"Sprites/Units/OrcArcher", Kind::Archer, true},
    {"Sprites/Units/OrcSpearman", Kind::Spearman, true},
    {"Sprites/Units/OrcKnight", Kind::Knight, true},
    {"Sprites/Units/OrcMage", Kind::Mage, true},
    {"Sprites/Towers/ArcherTower", Kind::ArcherTower},
    {"Sprites/Towers/MarksmanTower", Kind::ArcherTower, false, 1, 0},
    {"Sprites/Towers/SniperTower", Kind::ArcherTower, false, 2, 0},
    {"Sprites/Towers/VolleyTower", Kind::ArcherTower, false, 1, 1},
    {"Sprites/Towers/StormArrowTower", Kind::ArcherTower, false, 2, 1},
    {"Sprites/Towers/CannonTower", Kind::CannonTower},
    {"Sprites/Towers/BombardTower", Kind::CannonTower, false, 1, 0},
    {"Sprites/Towers/SiegeTower", Kind::CannonTower, false, 2, 0},
    {"Sprites/Towers/MortarTower", Kind::CannonTower, false, 1, 1},
    {"Sprites/Towers/GreatMortarTower", Kind::CannonTower, false, 2, 1},
    {"Sprites/Towers/MageTower", Kind::MageTower},
    {"Sprites/Towers/StormTower", Kind::MageTower, false, 1, 0},
    {"Sprites/Towers/TempestTower", Kind::MageTower, false, 2, 0},
    {"Sprites/Towers/PrismTower", Kind::MageTower, false, 1, 1},
    {"Sprites/Towers/SunPrismTower", Kind::MageTower, false, 2, 1},
    {"Sprites/Towers/Barracks", Kind::Barracks},
    {"Sprites/Towers/KnightBarracks", Kind::Barracks, false, 1, 0},
    {"Sprites/Towers/RoyalBarracks", Kind::Barracks, false, 2, 0},
    {"Sprites/Towers/ArcherBarracks", Kind::Barracks, false, 1, 1},
    {"Sprites/Towers/MageBarracks", Kind::Barracks, false, 2, 1},
}};

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Leaves 0.03 of the picture free on each side of the disc.
constexpr float kRadius = 0.47f;

int BackgroundColour(Kind kind) {
    switch (kind) {
        case Kind::Archer:
            return 0x4caf50;
        case Kind::Spearman:
            return 0xd98b33;
        case Kind::Knight:
            return 0x9aa7ba;
        case Kind::Mage:
            return 0x9457d6;
        case Kind::ArcherTower:
            return 0x6d8fb3;
        case Kind::CannonTower:
            return 0xb07a4a;
        case Kind::MageTower:
            return 0x7a5fc4;
        case Kind::Barracks:
            return 0x5f9a6e;
    }
    // Each kind returns above; this serves only a value outside the enumeration.
    return 0x808080;
}

// Everything is kept inside the round background.
Painter::Shape Inside(Painter::Shape shape) {
    // The larger of two distances is negative only where both are, so the result is the overlap of
    // the shape and the disc. At (0.5, 0.99) the disc gives 0.49 - 0.47 = 0.02, so the shoulders
    // are cut off there although their own box goes on. The shape is captured by value because the
    // returned function outlives this call.
    return [shape](glm::vec2 q) { return std::max(shape(q), Circle(q, kCentre, kRadius)); };
}

void Background(Painter& p, Kind kind) {
    const auto disc = [](glm::vec2 q) { return Circle(q, kCentre, kRadius); };
    // The shadow has to come first, or it would darken the disc instead of lying under it.
    Shadow(p, disc);
    const glm::vec4 colour = Rgb(BackgroundColour(kind));
    p.Layer(disc, Gradient(glm::mix(colour, glm::vec4(1), 0.25f),
                           glm::mix(colour, glm::vec4(0, 0, 0, 1), 0.35f), 0.05f, 0.95f));
    // Taking the absolute distance turns a disc into a ring: its middle is at radius 0.455 and it
    // reaches 0.012 to either side, from 0.443 to 0.467, just within the edge at 0.47.
    p.Layer([](glm::vec2 q) { return std::abs(Circle(q, kCentre, kRadius - 0.015f)) - 0.012f; },
            glm::vec4(1, 1, 1, 0.35f));
}

// Shoulders in the side's tunic, a face, its eyes (unless a visor hides them) and an orc's tusks.
void Figure(Painter& p, bool orc, bool visor) {
    // The tunic's colour is what marks the side on every soldier, so it stays clear of the hats
    // and helmets painted later.
    const glm::vec4 tunic = Rgb(orc ? 0xb33a2a : 0x2f5fb8);
    const glm::vec4 skin = Rgb(orc ? 0x7dab52 : 0xf0c48a);
    p.Layer(Inside([](glm::vec2 q) {
                return RoundBox(q, {0.5f, 0.95f}, {0.3f, 0.22f}, 0.14f);
            }),
            Gradient(tunic, glm::mix(tunic, glm::vec4(0, 0, 0, 1), 0.4f), 0.72f, 1.0f));
    p.Layer(
        [](glm::vec2 q) {
            // The face spans y from 0.31 to 0.69. Hood, cap, helmet and hat are placed by hand
            // around these numbers, so moving the face means moving them too.
            return Circle(q, {0.5f, 0.5f}, 0.19f);
        },
        Gradient(skin, glm::mix(skin, glm::vec4(0, 0, 0, 1), 0.2f), 0.35f, 0.7f));
    if (!visor) {
        for (const float x : {0.43f, 0.57f})
            p.Layer([x](glm::vec2 q) { return Circle(q, {x, 0.5f}, 0.024f); }, Rgb(0x2a1a10));
    }
    if (orc) {
        for (const float x : {0.44f, 0.56f})
            p.Layer(
                [x](glm::vec2 q) {
                    // The tip at 0.57 has the smaller y, so the tusks point upwards.
                    return Polygon(q, {{x - 0.02f, 0.64f}, {x + 0.02f, 0.64f}, {x, 0.57f}});
                },
                Rgb(0xf4f0e0));
    }
}

void Archer(Painter& p, bool orc) {
    Figure(p, orc, false);
    const glm::vec4 hood = Rgb(orc ? 0x4a5a2a : 0x3f7d3a);
    p.Layer(
        [](glm::vec2 q) {
            // The maximum with a negated distance cuts a shape out: a hood of radius 0.235 loses a
            // lower circle of 0.175, which opens it for the face from y = 0.375 downwards.
            const float cowl = std::max(Circle(q, {0.5f, 0.47f}, 0.235f), -Circle(q, {0.5f, 0.55f}, 0.175f));
            const float tip = Polygon(q, {{0.5f, 0.15f}, {0.63f, 0.3f}, {0.37f, 0.3f}});
            // The minimum joins the pointed tip to the cowl, and the last term cuts both off below
            // y = 0.66, above the shoulders.
            return std::max(std::min(cowl, tip), q.y - 0.66f);
        },
        Gradient(glm::mix(hood, glm::vec4(1), 0.15f), hood, 0.15f, 0.65f));
    // The bow on the right, its string straight.
    p.Layer(
        [](glm::vec2 q) {
            // A ring around (0.6, 0.6), of which only the part right of x = 0.79 is kept, which
            // leaves the arc of the bow.
            return std::max(std::abs(Circle(q, {0.6f, 0.6f}, 0.3f)) - 0.022f, 0.79f - q.x);
        },
        Rgb(0x8b5a2b));
    p.Layer([](glm::vec2 q) { return Segment(q, {0.83f, 0.38f}, {0.83f, 0.82f}, 0.006f); }, Rgb(0xf2ead8));
}

void Spearman(Painter& p, bool orc) {
    Figure(p, orc, false);
    p.Layer(
        [](glm::vec2 q) {
            // A disc slightly wider than the face, cut at y = 0.43, so that the eyes at 0.5 stay
            // free.
            return std::max(Circle(q, {0.5f, 0.47f}, 0.215f), q.y - 0.43f);
        },
        Gradient(Rgb(0xb07a45), Rgb(0x7a4c22), 0.25f, 0.45f));
    // The brim runs from 0.405 to 0.455 and hides the cap's straight cut.
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.43f}, {0.23f, 0.025f}, 0.02f); }, Rgb(0x5e3a18));
    // The shaft starts outside the disc, at y = 0.97, and is trimmed to the round edge by Inside.
    p.Layer(Inside([](glm::vec2 q) {
                return Segment(q, {0.2f, 0.97f}, {0.2f, 0.16f}, 0.02f);
            }),
            Rgb(0x9c6b3a));
    p.Layer(
        [](glm::vec2 q) {
            return Polygon(q, {{0.2f, 0.05f}, {0.255f, 0.18f}, {0.145f, 0.18f}});
        },
        Gradient(Rgb(0xf0f4f8), Rgb(0x9aa5b1), 0.05f, 0.18f));
}

void Knight(Painter& p, bool orc) {
    Figure(p, orc, true);
    // The helmet covers the whole face, which is why Figure is told to leave out the eyes. An
    // orc's tusks are painted but vanish beneath it, so an orc knight is told by his tunic, duller
    // metal and red shield.
    const auto helmet = [](glm::vec2 q) { return RoundBox(q, {0.5f, 0.47f}, {0.21f, 0.225f}, 0.13f); };
    p.Layer(helmet, Gradient(Rgb(orc ? 0x8d8f86 : 0xe3e8ee), Rgb(orc ? 0x4f514a : 0x7d8896), 0.25f, 0.7f));
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.49f}, {0.14f, 0.02f}, 0.012f); }, Rgb(0x1d2126));
    p.Layer([](glm::vec2 q) { return Segment(q, {0.5f, 0.25f}, {0.5f, 0.42f}, 0.012f); }, Rgb(0x5d6874));
    // A shield in the side's colour with a cross, low on the left.
    const std::vector<glm::vec2> shield = {
        {0.1f, 0.6f}, {0.35f, 0.6f}, {0.35f, 0.78f}, {0.225f, 0.93f}, {0.1f, 0.78f}};
    // Subtracting 0.012 from the distance grows the outline by that much. The larger gold shape
    // goes first, and the same polygon painted over it leaves a thin rim.
    p.Layer([shield](glm::vec2 q) { return Polygon(q, shield) - 0.012f; }, Rgb(0xd9b44a));
    p.Layer([shield](glm::vec2 q) { return Polygon(q, shield); }, Rgb(orc ? 0x9a2b20 : 0x2452a8));
    p.Layer(
        [](glm::vec2 q) {
            return std::min(RoundBox(q, {0.225f, 0.74f}, {0.018f, 0.11f}, 0.005f),
                            RoundBox(q, {0.225f, 0.7f}, {0.08f, 0.018f}, 0.005f));
        },
        Rgb(0xf1d98a));
}

void Mage(Painter& p, bool orc) {
    Figure(p, orc, false);
    // The beard begins at y = 0.6 and would cover an orc's tusks, so only humans wear one.
    if (!orc)
        p.Layer(
            [](glm::vec2 q) {
                return Polygon(q, {{0.39f, 0.6f}, {0.61f, 0.6f}, {0.5f, 0.8f}});
            },
            Rgb(0xeeeeee));
    const glm::vec4 hat = Rgb(orc ? 0x3d2a5c : 0x5b2d8e);
    p.Layer(
        [](glm::vec2 q) {
            return Polygon(q, {{0.5f, 0.05f}, {0.69f, 0.38f}, {0.31f, 0.38f}});
        },
        Gradient(glm::mix(hat, glm::vec4(1), 0.2f), hat, 0.05f, 0.38f));
    // Centred on the cone's base at y = 0.38, so the brim covers the line where the two meet.
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.38f}, {0.26f, 0.03f}, 0.03f); }, hat);
    p.Layer(Inside([](glm::vec2 q) {
                return Segment(q, {0.82f, 0.97f}, {0.82f, 0.27f}, 0.018f);
            }),
            Rgb(0x8b5a2b));
    // A faint halo under the orb. The staff ends at 0.27, where the orb's lower edge lies (0.21 +
    // 0.058), so the orb seems to rest on it.
    p.Layer([](glm::vec2 q) { return Circle(q, {0.82f, 0.21f}, 0.095f); }, glm::vec4(0.6f, 0.95f, 1, 0.35f));
    p.Layer(
        [](glm::vec2 q) {
            return Circle(q, {0.82f, 0.21f}, 0.058f);
        },
        Gradient(Rgb(0xe8fcff), Rgb(0x47c6ef), 0.15f, 0.27f));
}

// A stone tower of its kind: an archer tower's slit and arrow, a cannon's barrel, a mage tower's spire
// and orb, a barracks' gate and crossed swords; its branch's banner and a chevron per upgrade tier.
void Tower(Painter& p, const Picture& picture) {
    const glm::vec4 stone = Rgb(0xb9bcc2), dark = Rgb(0x6e737b);
    const bool squat = picture.kind == Kind::CannonTower || picture.kind == Kind::Barracks;
    // The y of the wall's upper edge, from which the wall and its battlements are derived; the
    // details further down use fixed positions chosen for the two heights.
    const float top = squat ? 0.46f : 0.3f;
    const float half = squat ? 0.27f : 0.2f;
    // The box always reaches from `top` to 1. With a top of 0.46 its centre is 0.73 and its half
    // height 0.27; the disc trims what lies beyond the round.
    p.Layer(Inside([top, half](glm::vec2 q) {
                return RoundBox(q, {0.5f, (top + 1.0f) / 2}, {half, (1.0f - top) / 2}, 0.01f);
            }),
            Gradient(stone, dark, top, 0.95f));
    // Fractions of the wall's half width, so the battlements follow the tower's shape: at 0.27
    // they stand at about 0.32, 0.5 and 0.68. Each reaches 0.01 below the wall's edge, which
    // leaves no gap.
    for (const float x : {-0.66f, 0.0f, 0.66f})
        p.Layer(
            [x, top, half](glm::vec2 q) {
                return RoundBox(q, {0.5f + x * half, top - 0.03f}, {0.05f, 0.04f}, 0.005f);
            },
            stone);
    switch (picture.kind) {
        case Kind::ArcherTower:
            p.Layer(
                [](glm::vec2 q) {
                    return RoundBox(q, {0.5f, 0.55f}, {0.025f, 0.09f}, 0.02f);
                },
                Rgb(0x1d2126));
            p.Layer(
                [](glm::vec2 q) {
                    return Segment(q, {0.3f, 0.22f}, {0.68f, 0.12f}, 0.012f);
                },
                Rgb(0x8b5a2b));
            p.Layer(
                [](glm::vec2 q) {
                    return Polygon(q, {{0.72f, 0.11f}, {0.64f, 0.09f}, {0.66f, 0.16f}});
                },
                Rgb(0xdfe5ea));
            break;
        case Kind::CannonTower:
            p.Layer(
                [](glm::vec2 q) {
                    return Segment(q, {0.42f, 0.42f}, {0.74f, 0.28f}, 0.065f);
                },
                Gradient(Rgb(0x5a5f66), Rgb(0x25282c), 0.25f, 0.48f));
            // The dark muzzle goes over the barrel's far end, so it has to come after it.
            p.Layer([](glm::vec2 q) { return Circle(q, {0.76f, 0.27f}, 0.05f); }, Rgb(0x1a1c1f));
            p.Layer([](glm::vec2 q) { return Circle(q, {0.32f, 0.7f}, 0.06f); }, Rgb(0x33363b));
            break;
        case Kind::MageTower:
            p.Layer(
                [](glm::vec2 q) {
                    return Polygon(q, {{0.5f, 0.08f}, {0.6f, 0.27f}, {0.4f, 0.27f}});
                },
                Rgb(0x4b2f86));
            p.Layer(
                [](glm::vec2 q) {
                    return Circle(q, {0.5f, 0.55f}, 0.1f);
                },
                glm::vec4(0.6f, 0.95f, 1, 0.35f));
            p.Layer(
                [](glm::vec2 q) {
                    return Circle(q, {0.5f, 0.55f}, 0.06f);
                },
                Gradient(Rgb(0xe8fcff), Rgb(0x47c6ef), 0.49f, 0.61f));
            break;
        case Kind::Barracks:
            p.Layer(
                [](glm::vec2 q) {
                    // A box from 0.66 to 0.94 joined with a circle on its upper edge, which gives
                    // a gate with an arch rising to 0.56.
                    return std::min(RoundBox(q, {0.5f, 0.8f}, {0.1f, 0.14f}, 0),
                                    Circle(q, {0.5f, 0.66f}, 0.1f));
                },
                Rgb(0x3a2a1c));
            // The two blades mirror each other around x = 0.5 and cross at about y = 0.35, above
            // the squat wall.
            p.Layer(
                [](glm::vec2 q) {
                    return Segment(q, {0.3f, 0.2f}, {0.6f, 0.42f}, 0.018f);
                },
                Rgb(0xdfe5ea));
            p.Layer(
                [](glm::vec2 q) {
                    return Segment(q, {0.7f, 0.2f}, {0.4f, 0.42f}, 0.018f);
                },
                Rgb(0xdfe5ea));
            break;
        // Paint sends only the four building kinds here, so a soldier's kind does not arrive.
        default:
            break;
    }
    // The branch's banner on a pole at the top right.
    if (picture.tier > 0) {
        p.Layer([](glm::vec2 q) { return Segment(q, {0.76f, 0.12f}, {0.76f, 0.4f}, 0.01f); }, Rgb(0x5e3a18));
        p.Layer(
            [](glm::vec2 q) {
                // Starts at 0.77, the right edge of a pole whose centre is 0.76 and whose half
                // width is 0.01.
                return Polygon(q, {{0.77f, 0.12f}, {0.92f, 0.17f}, {0.77f, 0.23f}});
            },
            Rgb(picture.branch == 0 ? 0xd23a2a : 0x2aa8b8));
    }
    for (int chevron = 0; chevron < picture.tier; ++chevron) {
        // Each further chevron sits 0.07 higher: tier 2 gives feet at 0.88 and 0.81, with peaks at
        // 0.83 and 0.76. The step is wider than the stroke, so they remain separate.
        const float y = 0.88f - 0.07f * static_cast<float>(chevron);
        p.Layer(
            [y](glm::vec2 q) {
                return std::min(Segment(q, {0.4f, y}, {0.5f, y - 0.05f}, 0.018f),
                                Segment(q, {0.5f, y - 0.05f}, {0.6f, y}, 0.018f));
            },
            Rgb(0xf5c84a));
    }
}

eng::TextureRef Paint(const Picture& picture) {
    Painter p;
    // Comes before the switch, as the disc would otherwise cover the figure.
    Background(p, picture.kind);
    switch (picture.kind) {
        case Kind::Archer:
            Archer(p, picture.orc);
            break;
        case Kind::Spearman:
            Spearman(p, picture.orc);
            break;
        case Kind::Knight:
            Knight(p, picture.orc);
            break;
        case Kind::Mage:
            Mage(p, picture.orc);
            break;
        case Kind::ArcherTower:
        case Kind::CannonTower:
        case Kind::MageTower:
        case Kind::Barracks:
            Tower(p, picture);
            break;
    }
    return p.Paint(std::string(picture.spriteId));
}

// The upgrade mark of the upgrade screens' cards: a white arrow up on a green disc.
eng::TextureRef UpgradeArrow() {
    Painter p;
    const auto disc = [](glm::vec2 q) { return Circle(q, kCentre, 0.44f); };
    Shadow(p, disc);
    p.Layer(disc, Gradient(Rgb(0x7ee07a), Rgb(0x2f9a36), 0.1f, 0.9f));
    p.Layer(
        [](glm::vec2 q) {
            // The stem begins at 0.47 and the head ends at 0.5, so the two overlap and join
            // without a seam.
            return std::min(Polygon(q, {{0.5f, 0.18f}, {0.78f, 0.5f}, {0.22f, 0.5f}}),
                            RoundBox(q, {0.5f, 0.64f}, {0.11f, 0.17f}, 0.03f));
        },
        glm::vec4(1));
    return p.Paint(std::string(UpgradeMarkSprite));
}

}  // namespace

void RegisterUnitPictures() {
    // The initialiser of a local static runs once, even with several threads calling, so later
    // calls paint and register nothing.
    static const bool registered = [] {
        for (const Picture& picture : kPictures)
            eng::RegisterIconTexture(std::string(picture.spriteId), Paint(picture));
        // The mark belongs to no unit and has no row in the table, so it is registered on its own.
        eng::RegisterIconTexture(std::string(UpgradeMarkSprite), UpgradeArrow());
        return true;
    }();
    (void)registered;
}

// Looks only at the table, so it can be asked before the pictures are registered and says nothing
// about whether they have been.
bool HasUnitPicture(std::string_view spriteId) {
    for (const Picture& picture : kPictures)
        if (picture.spriteId == spriteId) return true;
    return false;
}

}  // namespace content
