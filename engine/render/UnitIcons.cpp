// The units' portraits for the upgrade page and the cards, at twice the icons' size.
#include <vector>

#include "engine/render/IconPainter.h"

namespace eng::icons {

namespace {

// Used both in the Paint calls and in the recipe list, so the painted size and the listed size
// stay equal.
constexpr int kPortraitSize = 256;
// The outline of the archer, spearman and knight; the mage and the buildings bring dark tones of
// their own.
const glm::vec4 kOutline = Rgb(0x2a1a0e);

TextureRef ArcherPortrait() {
    Painter p;
    const auto bowArc = [](glm::vec2 q) {
        // Keeps the half of the ring right of x = 0.5. The arc crosses that line at y = 0.13 and
        // 0.87, which is where the string's ends, 0.12 and 0.88, have to be.
        return Intersect(Ring(q, {0.3f, 0.5f}, 0.42f, 0.04f), 0.5f - q.x);
    };
    const auto string = [](glm::vec2 q) { return Segment(q, {0.5f, 0.12f}, {0.5f, 0.88f}, 0.008f); };
    const auto shaft = [](glm::vec2 q) { return Segment(q, {0.14f, 0.5f}, {0.82f, 0.5f}, 0.018f); };
    const auto head = [](glm::vec2 q) {
        // The third point, x = 0.83, lies ahead of the barbs at 0.8 and notches the back of the
        // head. The shaft ends at 0.82 plus its own thickness, so it still reaches the notch.
        return Polygon(q, {{0.94f, 0.5f}, {0.8f, 0.43f}, {0.83f, 0.5f}, {0.8f, 0.57f}});
    };
    const auto fletch = [](glm::vec2 q) {
        // The two feathers mirror each other about y = 0.5 and meet on the line of the shaft.
        return Union(Polygon(q, {{0.08f, 0.41f}, {0.2f, 0.41f}, {0.25f, 0.5f}, {0.13f, 0.5f}}),
                     Polygon(q, {{0.08f, 0.59f}, {0.2f, 0.59f}, {0.25f, 0.5f}, {0.13f, 0.5f}}));
    };
    const auto grip = [](glm::vec2 q) { return RoundBox(q, {0.71f, 0.5f}, {0.03f, 0.06f}, 0.02f); };
    // The whole figure as one shape, for the shadow and the outline. A part added to the picture
    // belongs in here too if it is to have them.
    const auto all = [=](glm::vec2 q) {
        return Union(Union(bowArc(q), string(q)), Union(Union(shaft(q), head(q)), Union(fletch(q), grip(q))));
    };
    Shadow(p, all);
    // Grown by 0.018 and painted before the parts. They cover its middle, so the dark colour
    // remains as an edge around the whole figure and not around each part.
    p.Layer([=](glm::vec2 q) { return all(q) - 0.018f; }, kOutline);
    // From here the order is depth: the string lies under the bow, and the shaft with its head and
    // feathers lies over both.
    p.Layer(string, Rgb(0xf2ead8));
    p.Layer(bowArc, Gradient(Rgb(0xe0a866), Rgb(0x7a4a22), 0.1f, 0.9f));
    p.Layer(grip, Rgb(0x3d6b2a));
    p.Layer(shaft, Rgb(0xb07c45));
    p.Layer(head, Gradient(Rgb(0xffffff), Rgb(0x8f9bab), 0.43f, 0.57f));
    p.Layer(fletch, Gradient(Rgb(0x7fe36a), Rgb(0x2f8a33), 0.4f, 0.6f));
    return p.Paint("ArcherPortrait", kPortraitSize);
}

TextureRef SpearmanPortrait() {
    Painter p;
    // Turns the sampled point about the icon's centre, so that the spear can be described upright
    // along x = 0.5. Shaft and tip must use the same frame to stay in line.
    const auto frame = [](glm::vec2 q) { return Rotate(q, {0.5f, 0.5f}, -38); };
    const auto shaft = [=](glm::vec2 q) { return Segment(frame(q), {0.5f, 0.2f}, {0.5f, 1.0f}, 0.03f); };
    const auto tip = [=](glm::vec2 q) {
        // The base of the tip reaches down to 0.24 while the shaft starts at 0.2, so the joint is
        // covered once the tip is painted over the shaft.
        return Polygon(frame(q),
                       {{0.5f, 0.0f}, {0.58f, 0.14f}, {0.53f, 0.24f}, {0.47f, 0.24f}, {0.42f, 0.14f}});
    };
    const auto shield = [](glm::vec2 q) { return Circle(q, {0.36f, 0.62f}, 0.24f); };
    const auto all = [=](glm::vec2 q) { return Union(Union(shaft(q), tip(q)), shield(q)); };
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.018f; }, kOutline);
    p.Layer(shaft, Gradient(Rgb(0xc98b4f), Rgb(0x7a4a22), 0.0f, 1.0f));
    p.Layer(tip, Gradient(Rgb(0xffffff), Rgb(0x8f9bab), 0.0f, 0.35f));
    // The shield follows the spear and hides the part of the shaft behind it. The ring, stripe and
    // boss below repeat its centre (0.36, 0.62) and have to move with it.
    p.Layer(shield, Gradient(Rgb(0x4f8dff), Rgb(0x1d4fb8), 0.3f, 0.86f));
    p.Layer(
        [](glm::vec2 q) {
            return Ring(q, {0.36f, 0.62f}, 0.2f, 0.022f);
        },
        Gradient(Rgb(0xffe27a), Rgb(0xd0901c), 0.3f, 0.86f));
    p.Layer(
        [](glm::vec2 q) {
            // An upright stripe 0.06 wide, held within radius 0.175 so that it ends at the golden
            // ring of radius 0.2 and does not cross it.
            return Intersect(Circle(q, {0.36f, 0.62f}, 0.175f), std::abs(q.x - 0.36f) - 0.03f);
        },
        Rgb(0xf2f2f2));
    p.Layer(
        [](glm::vec2 q) {
            // Painted last, the boss covers the middle of the stripe.
            return Circle(q, {0.36f, 0.62f}, 0.06f);
        },
        Gradient(Rgb(0xffe27a), Rgb(0xc7861a), 0.5f, 0.66f));
    return p.Paint("SpearmanPortrait", kPortraitSize);
}

TextureRef KnightPortrait() {
    Painter p;
    const auto helm = [](glm::vec2 q) {
        // The circle is kept above y = 0.62 as the dome, and the box carries on from y = 0.48
        // down. Both reach from x = 0.2 to 0.8, so the sides of the helm run on without a step.
        return Union(Intersect(Circle(q, {0.5f, 0.5f}, 0.3f), q.y - 0.62f),
                     RoundBox(q, {0.5f, 0.68f}, {0.3f, 0.2f}, 0.08f));
    };
    const auto plume = [](glm::vec2 q) {
        return Union(Circle(q, {0.5f, 0.16f}, 0.1f),
                     Polygon(q, {{0.42f, 0.16f}, {0.58f, 0.16f}, {0.53f, 0.3f}, {0.47f, 0.3f}}));
    };
    const auto all = [=](glm::vec2 q) { return Union(helm(q), plume(q)); };
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.018f; }, kOutline);
    // The plume comes before the helm: its foot reaches y = 0.3, below the dome's top at 0.2, and
    // the helm has to hide it.
    p.Layer(plume, Gradient(Rgb(0xff6b6f), Rgb(0xb01a24), 0.06f, 0.3f));
    p.Layer(helm, Gradient(Rgb(0xf4f6f9), Rgb(0x7d8a99), 0.2f, 0.9f));
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.56f}, {0.22f, 0.035f}, 0.02f); }, Rgb(0x1e232b));
    p.Layer(
        [](glm::vec2 q) {
            // The bar runs from y = 0.5 to 0.82 across the dark slit at 0.56 and parts it into two
            // eye holes, so it must be painted after the slit.
            return RoundBox(q, {0.5f, 0.66f}, {0.025f, 0.16f}, 0.01f);
        },
        Gradient(Rgb(0xffe27a), Rgb(0xd0901c), 0.5f, 0.85f));
    // Four rivets, mirrored about x = 0.5. Each layer captures its x and y by value and so does
    // not depend on the loop variables.
    for (const float y : {0.7f, 0.78f})
        for (const float x : {0.36f, 0.64f})
            p.Layer([x, y](glm::vec2 q) { return Circle(q, {x, y}, 0.018f); }, Rgb(0x2b3038));
    p.Layer(
        [](glm::vec2 q) {
            return RoundBox(q, {0.34f, 0.42f}, {0.03f, 0.09f}, 0.03f);
        },
        glm::vec4(1, 1, 1, 0.6f));
    return p.Paint("KnightPortrait", kPortraitSize);
}

TextureRef MagePortrait() {
    Painter p;
    const auto hat = [](glm::vec2 q) {
        return Polygon(
            q, {{0.62f, 0.06f}, {0.76f, 0.18f}, {0.68f, 0.22f}, {0.76f, 0.7f}, {0.24f, 0.7f}, {0.5f, 0.2f}});
    };
    const auto brim = [](glm::vec2 q) {
        // An ellipse made from a circle: with y divided by 0.25, a radius of 0.42 becomes 0.42
        // across and 0.105 down.
        const glm::vec2 d = (q - glm::vec2(0.5f, 0.72f)) / glm::vec2(1.0f, 0.25f);
        // Multiplying by 0.25 undoes the stretch in y, so upright distances are true and sideways
        // ones come out at a quarter. The outline's 0.018 is therefore 0.018 thick above and below
        // the brim but 0.072 at its two ends.
        return (glm::length(d) - 0.42f) * 0.25f;
    };
    const auto all = [=](glm::vec2 q) { return Union(hat(q), brim(q)); };
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.018f; }, Rgb(0x1a0b2e));
    p.Layer(brim, Gradient(Rgb(0x8d4fe0), Rgb(0x4a1c8a), 0.64f, 0.8f));
    // The hat goes over the brim, so the far edge of the brim passes behind it.
    p.Layer(hat, Gradient(Rgb(0xa463ff), Rgb(0x4f1fa0), 0.1f, 0.7f));
    // The band is the strip from y = 0.56 to 0.64, cut to the hat so that its ends follow the
    // slanting sides.
    p.Layer([=](glm::vec2 q) { return Intersect(hat(q), std::abs(q.y - 0.6f) - 0.04f); },
            Gradient(Rgb(0xffe27a), Rgb(0xd0901c), 0.55f, 0.65f));
    p.Layer([](glm::vec2 q) { return Polygon(q, StarPoints({0.5f, 0.42f}, 0.08f, 0.035f)); }, Rgb(0xfff6a8));
    p.Layer([](glm::vec2 q) { return Polygon(q, StarPoints({0.62f, 0.3f}, 0.04f, 0.018f)); }, Rgb(0xfff6a8));
    p.Layer(
        [](glm::vec2 q) {
            return Circle(q, {0.79f, 0.2f}, 0.05f);
        },
        Gradient(Rgb(0xfff6c9), Rgb(0xffc83d), 0.15f, 0.25f));
    return p.Paint("MagePortrait", kPortraitSize);
}

TextureRef ArcherTowerPortrait() {
    Painter p;
    const auto body = [](glm::vec2 q) {
        return Polygon(q, {{0.32f, 0.4f}, {0.68f, 0.4f}, {0.72f, 0.92f}, {0.28f, 0.92f}});
    };
    const auto top = [](glm::vec2 q) {
        const float deck = RoundBox(q, {0.5f, 0.38f}, {0.26f, 0.05f}, 0.01f);
        // A positive value counts as outside, so the first union simply takes the first merlon's
        // shape.
        float merlons = 1;
        // The merlons are 0.09 wide and 0.14 apart, which leaves gaps of 0.05. They reach down to
        // y = 0.35 and the deck starts at 0.33, so they stand on it without a gap.
        for (const float x : {0.29f, 0.43f, 0.57f, 0.71f})
            merlons = Union(merlons, RoundBox(q, {x, 0.3f}, {0.045f, 0.05f}, 0.01f));
        return Union(deck, merlons);
    };
    const auto roof = [](glm::vec2 q) { return Polygon(q, {{0.5f, 0.02f}, {0.7f, 0.24f}, {0.3f, 0.24f}}); };
    const auto all = [=](glm::vec2 q) { return Union(Union(body(q), top(q)), roof(q)); };
    Shadow(p, all);
    // The outline also fills the narrow gap of 0.01 between the roof's edge at y = 0.24 and the
    // merlons at 0.25.
    p.Layer([=](glm::vec2 q) { return all(q) - 0.018f; }, Rgb(0x24262b));
    p.Layer(body, Gradient(Rgb(0xc9c3b6), Rgb(0x7f786c), 0.4f, 0.92f));
    p.Layer(
        [=](glm::vec2 q) {
            // Joints of the stonework: fmod repeats every 0.12 and the strip around 0.06 is kept,
            // 0.012 thick. In the body that gives lines at y = 0.5, 0.62, 0.74 and 0.86. Adding 1
            // keeps the argument positive for a y slightly below zero, because fmod takes the sign
            // of its argument.
            return Intersect(body(q), std::abs(std::fmod(q.y + 1.0f, 0.12f) - 0.06f) - 0.006f);
        },
        Rgb(0x6b655a, 0.8f));
    p.Layer(top, Gradient(Rgb(0xd8d2c6), Rgb(0x8f887c), 0.25f, 0.43f));
    p.Layer(roof, Gradient(Rgb(0x4f8dff), Rgb(0x1d4fb8), 0.02f, 0.24f));
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.6f}, {0.05f, 0.1f}, 0.05f); }, Rgb(0x2b2118));
    return p.Paint("ArcherTowerPortrait", kPortraitSize);
}

TextureRef CannonTowerPortrait() {
    Painter p;
    const auto barrel = [](glm::vec2 q) {
        // The barrel is described lying level and the sampled point is turned instead. The muzzle
        // and the light streak repeat this pivot and angle, so all three have to be changed
        // together.
        const glm::vec2 r = Rotate(q, {0.48f, 0.52f}, 28);
        return Union(RoundBox(r, {0.5f, 0.52f}, {0.32f, 0.11f}, 0.06f), Circle(r, {0.16f, 0.52f}, 0.09f));
    };
    const auto muzzle = [](glm::vec2 q) {
        return RoundBox(Rotate(q, {0.48f, 0.52f}, 28), {0.8f, 0.52f}, {0.04f, 0.13f}, 0.03f);
    };
    const auto wheel = [](glm::vec2 q) { return Circle(q, {0.46f, 0.72f}, 0.17f); };
    const auto carriage = [](glm::vec2 q) {
        return Polygon(q, {{0.2f, 0.86f}, {0.72f, 0.86f}, {0.62f, 0.6f}, {0.3f, 0.6f}});
    };
    const auto all = [=](glm::vec2 q) {
        return Union(Union(barrel(q), muzzle(q)), Union(wheel(q), carriage(q)));
    };
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.018f; }, Rgb(0x15171b));
    // The carriage is the rearmost part; barrel and muzzle lie over it, and the wheel, painted
    // later, covers them both.
    p.Layer(carriage, Gradient(Rgb(0xb0682a), Rgb(0x6e3a14), 0.6f, 0.86f));
    p.Layer(barrel, Gradient(Rgb(0x6b7585), Rgb(0x262b33), 0.25f, 0.8f));
    p.Layer(muzzle, Gradient(Rgb(0x8a94a3), Rgb(0x353b45), 0.25f, 0.6f));
    p.Layer(
        [](glm::vec2 q) {
            // In the barrel's own frame the streak sits at y = 0.47, above the axis at 0.52, so it
            // follows the barrel's tilt.
            return RoundBox(Rotate(q, {0.48f, 0.52f}, 28), {0.45f, 0.47f}, {0.22f, 0.02f}, 0.02f);
        },
        glm::vec4(1, 1, 1, 0.35f));
    p.Layer(wheel, Gradient(Rgb(0xc98b4f), Rgb(0x7a4a22), 0.55f, 0.89f));
    p.Layer([](glm::vec2 q) { return Ring(q, {0.46f, 0.72f}, 0.12f, 0.02f); }, Rgb(0x5a3414));
    p.Layer(
        [](glm::vec2 q) {
            return Circle(q, {0.46f, 0.72f}, 0.045f);
        },
        Gradient(Rgb(0xffe27a), Rgb(0xc7861a), 0.68f, 0.76f));
    return p.Paint("CannonTowerPortrait", kPortraitSize);
}

TextureRef MageTowerPortrait() {
    Painter p;
    const auto body = [](glm::vec2 q) {
        return Polygon(q, {{0.38f, 0.46f}, {0.62f, 0.46f}, {0.68f, 0.92f}, {0.32f, 0.92f}});
    };
    const auto collar = [](glm::vec2 q) { return RoundBox(q, {0.5f, 0.44f}, {0.19f, 0.05f}, 0.02f); };
    const auto prongs = [](glm::vec2 q) {
        return Union(Polygon(q, {{0.34f, 0.42f}, {0.40f, 0.42f}, {0.36f, 0.2f}}),
                     Polygon(q, {{0.60f, 0.42f}, {0.66f, 0.42f}, {0.64f, 0.2f}}));
    };
    // The orb's lowest point, 0.26 + 0.13 = 0.39, is the top edge of the collar, so it rests there
    // between the prongs.
    const auto orb = [](glm::vec2 q) { return Circle(q, {0.5f, 0.26f}, 0.13f); };
    const auto all = [=](glm::vec2 q) { return Union(Union(body(q), collar(q)), Union(prongs(q), orb(q))); };
    // The halo is painted before the shadow and the tower, so it shines from behind and does not
    // tint them.
    p.Layer(
        [](glm::vec2 q) {
            return Circle(q, {0.5f, 0.26f}, 0.24f);
        },
        [](glm::vec2 q) {
            const float t = std::clamp(glm::length(q - glm::vec2(0.5f, 0.26f)) / 0.24f, 0.0f, 1.0f);
            // The square makes the light fade quickly and reach zero at radius 0.24, so the halo
            // has no visible edge. At the orb's rim t is 0.13 / 0.24 = 0.54, and the alpha is down
            // to about 0.13.
            return glm::vec4(0.78f, 0.45f, 1.0f, 0.6f * (1 - t) * (1 - t));
        });
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.018f; }, Rgb(0x1c1530));
    p.Layer(body, Gradient(Rgb(0xb9b3c9), Rgb(0x6c6580), 0.46f, 0.92f));
    p.Layer(
        [=](glm::vec2 q) {
            // Stone joints as on the archers' tower, but 0.11 apart: the first is at y = 0.485 and
            // the next at 0.595.
            return Intersect(body(q), std::abs(std::fmod(q.y + 1.0f, 0.11f) - 0.055f) - 0.006f);
        },
        Rgb(0x5a5470, 0.8f));
    p.Layer(collar, Gradient(Rgb(0xffe27a), Rgb(0xc7861a), 0.39f, 0.49f));
    p.Layer(prongs, Gradient(Rgb(0xffe27a), Rgb(0xc7861a), 0.2f, 0.42f));
    p.Layer(orb, Gradient(Rgb(0xf0c2ff), Rgb(0x8a2be2), 0.14f, 0.38f));
    p.Layer([](glm::vec2 q) { return Circle(q, {0.46f, 0.22f}, 0.035f); }, glm::vec4(1, 1, 1, 0.8f));
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.76f}, {0.05f, 0.1f}, 0.05f); }, Rgb(0x221a33));
    return p.Paint("MageTowerPortrait", kPortraitSize);
}

TextureRef BarracksPortrait() {
    Painter p;
    const auto hall = [](glm::vec2 q) { return RoundBox(q, {0.5f, 0.7f}, {0.36f, 0.2f}, 0.02f); };
    const auto roof = [](glm::vec2 q) { return Polygon(q, {{0.08f, 0.52f}, {0.5f, 0.22f}, {0.92f, 0.52f}}); };
    const auto shield = [](glm::vec2 q) {
        return Polygon(q, {{0.38f, 0.3f}, {0.62f, 0.3f}, {0.62f, 0.44f}, {0.5f, 0.56f}, {0.38f, 0.44f}}) -
               0.01f;
    };
    const auto swords = [](glm::vec2 q) {
        return Union(Segment(q, {0.3f, 0.18f}, {0.7f, 0.58f}, 0.022f),
                     Segment(q, {0.7f, 0.18f}, {0.3f, 0.58f}, 0.022f));
    };
    const auto all = [=](glm::vec2 q) { return Union(Union(hall(q), roof(q)), swords(q)); };
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.018f; }, Rgb(0x241a12));
    p.Layer(hall, Gradient(Rgb(0xc9a27a), Rgb(0x7a5634), 0.5f, 0.9f));
    p.Layer(
        [=](glm::vec2 q) {
            // The same repeating strip taken along x, which gives upright planks 0.09 wide with
            // the first joint inside the hall at x = 0.215.
            return Intersect(hall(q), std::abs(std::fmod(q.x + 1.0f, 0.09f) - 0.045f) - 0.005f);
        },
        Rgb(0x5e4128, 0.8f));
    p.Layer(roof, Gradient(Rgb(0xff6b6f), Rgb(0xa01c24), 0.22f, 0.52f));
    p.Layer(swords, Gradient(Rgb(0xffffff), Rgb(0x9aa7b5), 0.18f, 0.58f));
    // The shield follows the swords to cover their crossing at (0.5, 0.38).
    p.Layer(shield, Gradient(Rgb(0x4f8dff), Rgb(0x1d4fb8), 0.3f, 0.56f));
    // Shrinking the shield by 0.03 before cutting the stripe keeps the stripe's ends away from the
    // shield's edge.
    p.Layer([=](glm::vec2 q) { return Intersect(shield(q) + 0.03f, std::abs(q.x - 0.5f) - 0.02f); },
            Rgb(0xffe27a));
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.78f}, {0.08f, 0.12f}, 0.06f); }, Rgb(0x2b1d10));
    return p.Paint("BarracksPortrait", kPortraitSize);
}

// The light a portrait stands in, white so the card tints it with the unit's colour: a glow
// behind the figure with faint rays, fading out to the edge, and a floor shadow under it.
TextureRef PortraitGlow() {
    Painter p;
    p.Layer(
        [](glm::vec2 q) {
            return Circle(q, {0.5f, 0.5f}, 0.5f);
        },
        [](glm::vec2 q) {
            const glm::vec2 d = q - glm::vec2(0.5f, 0.46f);
            // The glow is 1 at the centre and falls evenly to 0 at a distance of 1 / 2.1 = 0.476.
            const float glow = std::clamp(1.0f - glm::length(d) * 2.1f, 0.0f, 1.0f);
            // Twelve rays around the centre, from 0 to 1. The factor has to be a whole number, or
            // the pattern would break where atan2 jumps from pi to -pi.
            const float ray = 0.5f + 0.5f * std::cos(std::atan2(d.y, d.x) * 12);
            // The rays vary the factor between 1.7 and 2. Where the glow is above 1 / 1.7 = 0.59,
            // within about 0.2 of the centre, the clamp holds the alpha at 1, so the rays appear
            // only farther out.
            return glm::vec4(1, 1, 1, std::clamp(glow * (1.7f + 0.3f * ray), 0.0f, 1.0f));
        });
    p.Layer(
        [](glm::vec2 q) {
            return RoundBox(q, {0.5f, 0.86f}, {0.3f, 0.045f}, 0.045f);
        },
        glm::vec4(0, 0, 0, 0.25f));
    return p.Paint("PortraitGlow", kPortraitSize);
}

}  // namespace

// As the list holds functions, the portraits are not painted by this call. Each name equals the
// one given to Paint.
std::vector<IconRecipe> UnitIcons() {
    return {{"ArcherPortrait", kPortraitSize, ArcherPortrait},
            {"SpearmanPortrait", kPortraitSize, SpearmanPortrait},
            {"KnightPortrait", kPortraitSize, KnightPortrait},
            {"MagePortrait", kPortraitSize, MagePortrait},
            {"ArcherTowerPortrait", kPortraitSize, ArcherTowerPortrait},
            {"CannonTowerPortrait", kPortraitSize, CannonTowerPortrait},
            {"MageTowerPortrait", kPortraitSize, MageTowerPortrait},
            {"BarracksPortrait", kPortraitSize, BarracksPortrait},
            {"PortraitGlow", kPortraitSize, PortraitGlow}};
}

}  // namespace eng::icons
