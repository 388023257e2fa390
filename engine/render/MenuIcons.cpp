// The menus' pictures: tab bar, home features, stats, marks and buttons.
#include <vector>

#include "engine/render/IconPainter.h"

namespace eng::icons {

namespace {

// Shared by the swords and the chest; the other pictures choose their own outline colours.
const glm::vec4 kOutline = Rgb(0x2a1a0e);

// A sword standing up, centred in the icon; `q` in the sword's own frame.
struct SwordParts {
    // Shapes here are signed distances, negative inside, and y grows downwards: the tip is at 0.06
    // and the blade's foot at 0.62.
    static float Blade(glm::vec2 q) {
        return Polygon(q,
                       {{0.5f, 0.06f}, {0.565f, 0.16f}, {0.565f, 0.62f}, {0.435f, 0.62f}, {0.435f, 0.16f}});
    }
    // Covers y from 0.61 to 0.68, overlapping the blade's foot at 0.62 and the grip's top at 0.67.
    // Moving one part without its neighbours opens a gap in the sword.
    static float Guard(glm::vec2 q) { return RoundBox(q, {0.5f, 0.645f}, {0.17f, 0.035f}, 0.03f); }
    static float Grip(glm::vec2 q) { return RoundBox(q, {0.5f, 0.75f}, {0.035f, 0.08f}, 0.02f); }
    static float Pommel(glm::vec2 q) { return Circle(q, {0.5f, 0.865f}, 0.05f); }
    // The silhouette for shadows and outlines. A union takes the nearer part, so the joints
    // between overlapping parts vanish.
    static float All(glm::vec2 q) { return Union(Union(Blade(q), Guard(q)), Union(Grip(q), Pommel(q))); }
};

// Adds a sword's layers to the caller's painter without finishing the picture. `frame` maps an
// icon point into the upright sword's coordinates. The layers hold it by value, so they stay valid
// after this returns and until the caller's Paint.
void PaintSword(Painter& p, std::function<glm::vec2(glm::vec2)> frame) {
    const auto f = frame;
    // Subtracting from a distance grows the shape on each side: the 0.13 wide blade becomes 0.18
    // wide here. This goes first, so the coloured parts cover all but the border.
    p.Layer([=](glm::vec2 q) { return SwordParts::All(f(q)) - 0.025f; }, kOutline);
    p.Layer([=](glm::vec2 q) { return SwordParts::Blade(f(q)); },
            Gradient(Rgb(0xffffff), Rgb(0x9aa7b5), 0.1f, 0.6f));
    p.Layer(
        [=](glm::vec2 q) {
            // A groove 0.016 wide from y 0.16 to 0.6, which keeps it within the blade.
            return RoundBox(f(q), {0.5f, 0.38f}, {0.008f, 0.22f}, 0.005f);
        },
        Rgb(0x7c8896, 0.8f));
    p.Layer([=](glm::vec2 q) { return SwordParts::Guard(f(q)); },
            Gradient(Rgb(0xffd45c), Rgb(0xc7861a), 0.6f, 0.7f));
    p.Layer([=](glm::vec2 q) { return SwordParts::Grip(f(q)); }, Rgb(0x7a4a22));
    p.Layer([=](glm::vec2 q) { return SwordParts::Pommel(f(q)); },
            Gradient(Rgb(0xffd45c), Rgb(0xc7861a), 0.8f, 0.92f));
}

TextureRef Swords() {
    Painter p;
    // The sword's shape stays fixed and the sample point is turned about the icon's centre. Equal
    // and opposite angles make the two swords mirror each other and cross in the middle.
    const auto left = [](glm::vec2 q) { return Rotate(q, {0.5f, 0.5f}, 45); };
    const auto right = [](glm::vec2 q) { return Rotate(q, {0.5f, 0.5f}, -45); };
    // One shadow for the pair, laid before either sword. A shadow for each would let the second
    // fall across the first sword. The 0.025 matches the outline in PaintSword, so the shadow
    // belongs to the outlined shape.
    Shadow(p,
           [=](glm::vec2 q) { return Union(SwordParts::All(left(q)), SwordParts::All(right(q))) - 0.025f; });
    PaintSword(p, left);
    // Painted second, so this sword and its outline lie over the other where they cross.
    PaintSword(p, right);
    return p.Paint("Swords");
}

TextureRef Sword() {
    Painter p;
    const auto frame = [](glm::vec2 q) { return Rotate(q, {0.5f, 0.5f}, -45); };
    Shadow(p, [=](glm::vec2 q) { return SwordParts::All(frame(q)) - 0.025f; });
    PaintSword(p, frame);
    return p.Paint("Sword");
}

TextureRef Upgrade() {
    Painter p;
    const std::vector<glm::vec2> arrow = {{0.5f, 0.08f}, {0.88f, 0.48f}, {0.66f, 0.48f}, {0.66f, 0.9f},
                                          {0.34f, 0.9f}, {0.34f, 0.48f}, {0.12f, 0.48f}};
    // Growing the polygon by 0.02 also rounds its corners. The lambda copies the points, so it
    // does not depend on the local vector.
    const auto shape = [=](glm::vec2 q) { return Polygon(q, arrow) - 0.02f; };
    Shadow(p, shape);
    p.Layer(shape, Rgb(0x145c1e));
    // Adding to a distance shrinks the shape. The net offset from the polygon is 0.02 inwards,
    // against 0.02 outwards for the dark layer, which leaves a border 0.04 wide: the shaft is 0.36
    // wide in dark green and 0.28 in light.
    p.Layer([=](glm::vec2 q) { return shape(q) + 0.04f; },
            Gradient(Rgb(0x9cf56b), Rgb(0x2fa33a), 0.1f, 0.9f));
    p.Layer(
        [](glm::vec2 q) {
            return Polygon(q, {{0.5f, 0.16f}, {0.7f, 0.38f}, {0.5f, 0.3f}});
        },
        glm::vec4(1, 1, 1, 0.45f));
    return p.Paint("Upgrade");
}

TextureRef Potion() {
    Painter p;
    // The bulb's top is at y 0.36 and the neck reaches down to 0.44, so the two overlap and merge
    // into one outline.
    const auto flask = [](glm::vec2 q) {
        return Union(Circle(q, {0.5f, 0.64f}, 0.28f), RoundBox(q, {0.5f, 0.3f}, {0.1f, 0.14f}, 0.02f));
    };
    const auto rim = [](glm::vec2 q) { return RoundBox(q, {0.5f, 0.15f}, {0.15f, 0.045f}, 0.03f); };
    Shadow(p, [=](glm::vec2 q) { return Union(flask(q), rim(q)) - 0.02f; });
    p.Layer([=](glm::vec2 q) { return Union(flask(q), rim(q)) - 0.025f; }, Rgb(0x2a1640));
    // Not fully opaque, so the dark outline layer beneath tints the glass.
    p.Layer(flask, Rgb(0xd9f0ff, 0.85f));
    p.Layer(
        [](glm::vec2 q) {
            // An intersection takes the larger distance, and 0.56 - y is negative below the
            // surface line. At (0.5, 0.7) the terms are -0.18 and -0.14, so the point is liquid;
            // at (0.5, 0.5) they are -0.1 and 0.06, so it is not. The radius of 0.24 inside a bulb
            // of 0.28 leaves 0.04 of glass showing.
            return Intersect(Circle(q, {0.5f, 0.64f}, 0.24f), 0.56f - q.y);
        },
        Gradient(Rgb(0xe48bff), Rgb(0x7b1fc9), 0.55f, 0.9f));
    p.Layer([](glm::vec2 q) { return Circle(q, {0.42f, 0.7f}, 0.045f); }, glm::vec4(1, 1, 1, 0.55f));
    p.Layer([](glm::vec2 q) { return Circle(q, {0.57f, 0.78f}, 0.03f); }, glm::vec4(1, 1, 1, 0.45f));
    p.Layer([](glm::vec2 q) { return Circle(q, {0.52f, 0.62f}, 0.02f); }, glm::vec4(1, 1, 1, 0.5f));
    // Comes after the glass, because the rim spans y 0.105 to 0.195 and has to cover the neck's
    // top edge at 0.16.
    p.Layer(rim, Gradient(Rgb(0xc98b4f), Rgb(0x7a4a22), 0.1f, 0.2f));
    p.Layer(
        [](glm::vec2 q) {
            return RoundBox(q, {0.36f, 0.56f}, {0.03f, 0.1f}, 0.03f);
        },
        glm::vec4(1, 1, 1, 0.6f));
    return p.Paint("Potion");
}

TextureRef Chest() {
    Painter p;
    const auto body = [](glm::vec2 q) { return RoundBox(q, {0.5f, 0.64f}, {0.4f, 0.22f}, 0.05f); };
    // A box with a dome on it. The dome is the part of a large circle above y 0.38, where the
    // circle is about 0.404 to either side of the middle, nearly flush with the box's 0.4.
    const auto lid = [](glm::vec2 q) {
        return Union(RoundBox(q, {0.5f, 0.38f}, {0.4f, 0.1f}, 0.04f),
                     Intersect(Circle(q, {0.5f, 0.62f}, 0.47f), q.y - 0.38f));
    };
    // The circle's top is at y 0.15, so this limit flattens the dome at 0.16.
    const auto all = [=](glm::vec2 q) { return Union(body(q), Intersect(lid(q), 0.16f - q.y)); };
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.02f; }, kOutline);
    p.Layer(body, Gradient(Rgb(0xb0682a), Rgb(0x6e3a14), 0.45f, 0.86f));
    // Repeats the trim used in `all`. Untrimmed, the dome would rise 0.01 higher and cover half of
    // the 0.02 outline above it.
    p.Layer([=](glm::vec2 q) { return Intersect(lid(q), 0.16f - q.y); },
            Gradient(Rgb(0xd1893f), Rgb(0x8a4a1c), 0.16f, 0.46f));
    // The dark seam runs from y 0.445 to 0.495 and hides the lid's lower edge at 0.48, so it must
    // follow both the body and the lid.
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.47f}, {0.4f, 0.025f}, 0.01f); }, Rgb(0x3b1f0a));
    for (const float x : {0.24f, 0.76f})
        p.Layer(
            [x](glm::vec2 q) {
                // Below y 0.38 the union is always inside, so the strap runs straight; above it,
                // only the dome's circle counts and cuts the strap to the curve. At x 0.24 the
                // circle starts near y 0.23, so the strap ends there and not at its box's top of
                // 0.14. `x` is captured by value because it changes with each pass of the loop.
                return Intersect(RoundBox(q, {x, 0.5f}, {0.045f, 0.36f}, 0.01f),
                                 Union(Circle(q, {0.5f, 0.62f}, 0.47f), 0.38f - q.y));
            },
            Gradient(Rgb(0xffe27a), Rgb(0xd0901c), 0.2f, 0.86f));
    p.Layer(
        [](glm::vec2 q) {
            return RoundBox(q, {0.5f, 0.55f}, {0.08f, 0.09f}, 0.03f);
        },
        Gradient(Rgb(0xffe27a), Rgb(0xd0901c), 0.46f, 0.64f));
    p.Layer(
        [](glm::vec2 q) {
            // The slot starts at y 0.56, just above the round hole's lower edge at 0.565, so they
            // join into one keyhole.
            return Union(Circle(q, {0.5f, 0.54f}, 0.025f),
                         RoundBox(q, {0.5f, 0.59f}, {0.012f, 0.03f}, 0.005f));
        },
        Rgb(0x3b2604));
    return p.Paint("Chest");
}

TextureRef Trophy() {
    Painter p;
    // A circle cut flat at y 0.12, leaving a cup that ends at 0.56. The stem starts at 0.54,
    // inside it.
    const auto bowl = [](glm::vec2 q) { return Intersect(Circle(q, {0.5f, 0.26f}, 0.3f), 0.12f - q.y); };
    const auto handles = [](glm::vec2 q) {
        // Each ring keeps only its outer side, cut at x 0.26 on the left and 0.74 on the right.
        // Those cut ends lie within the bowl.
        return Union(Intersect(Ring(q, {0.22f, 0.3f}, 0.1f, 0.03f), q.x - 0.26f),
                     Intersect(Ring(q, {0.78f, 0.3f}, 0.1f, 0.03f), 0.74f - q.x));
    };
    const auto stem = [](glm::vec2 q) {
        return Polygon(q, {{0.44f, 0.54f}, {0.56f, 0.54f}, {0.54f, 0.74f}, {0.46f, 0.74f}});
    };
    const auto base = [](glm::vec2 q) {
        return Union(RoundBox(q, {0.5f, 0.8f}, {0.16f, 0.05f}, 0.02f),
                     RoundBox(q, {0.5f, 0.88f}, {0.22f, 0.04f}, 0.02f));
    };
    const auto all = [=](glm::vec2 q) { return Union(Union(bowl(q), handles(q)), Union(stem(q), base(q))); };
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.022f; }, Rgb(0x7a4d08));
    const auto gold = Gradient(Rgb(0xffe98a), Rgb(0xe09a18), 0.1f, 0.7f);
    p.Layer(handles, gold);
    // Follows the handles so that it hides their cut ends.
    p.Layer(bowl, gold);
    p.Layer(stem, gold);
    p.Layer(base, Gradient(Rgb(0xb0682a), Rgb(0x6e3a14), 0.75f, 0.92f));
    p.Layer([](glm::vec2 q) { return Polygon(q, StarPoints({0.5f, 0.3f}, 0.12f, 0.05f)); }, Rgb(0xfff6c9));
    p.Layer(
        [](glm::vec2 q) {
            return RoundBox(q, {0.33f, 0.28f}, {0.025f, 0.09f}, 0.025f);
        },
        glm::vec4(1, 1, 1, 0.45f));
    return p.Paint("Trophy");
}

TextureRef Gear() {
    Painter p;
    const glm::vec2 c(0.5f);
    const auto gear = [=](glm::vec2 q) {
        const glm::vec2 d = q - c;
        const float angle = std::atan2(d.y, d.x);
        // The cosine has eight peaks in a turn, one for each tooth. Stretching it by 2.5 and
        // clamping gives flat tops and gaps with steep sides between them: angle 0 gives 1, a
        // radius of 0.42, and angle pi/8 gives -1, a radius of 0.3.
        const float tooth = std::clamp(std::cos(angle * 8.0f) * 2.5f, -1.0f, 1.0f);
        const float outer = glm::length(d) - (0.36f + 0.06f * tooth);
        // The radius changes with the angle, so `outer` is not a true distance on the teeth's
        // sides. Scaled by 0.8, the later 0.02 outline comes out as 0.025 on the tooth tops. The
        // hole is unscaled, so the outline narrows it from 0.13 to 0.11.
        return Cut(outer * 0.8f, Circle(q, c, 0.13f));
    };
    Shadow(p, gear);
    p.Layer([=](glm::vec2 q) { return gear(q) - 0.02f; }, Rgb(0x27303d));
    p.Layer(gear, Gradient(Rgb(0xe6ebf1), Rgb(0x8491a3), 0.1f, 0.9f));
    p.Layer([=](glm::vec2 q) { return Ring(q, c, 0.22f, 0.025f); }, Rgb(0x9aa6b6));
    return p.Paint("Gear");
}

TextureRef Wheel() {
    Painter p;
    const glm::vec2 c(0.5f, 0.53f);
    const glm::vec4 segments[] = {Rgb(0xe5383b), Rgb(0xffc83d), Rgb(0x3a86ff), Rgb(0x3dbe5a)};
    Shadow(p, [=](glm::vec2 q) { return Circle(q, c, 0.42f); });
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.42f); },
            Gradient(Rgb(0xffe27a), Rgb(0xc7861a), 0.1f, 0.95f));
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.35f); },
            [=](glm::vec2 q) {
                const glm::vec2 d = q - c;
                // atan2 gives -pi to pi; the shift makes it 0 to two pi, so the index below cannot
                // be negative.
                const float a = std::atan2(d.y, d.x) + glm::pi<float>();
                // Eight wedges share four colours. An angle of 0.5 becomes 3.64 after the shift,
                // which falls in wedge 4 and takes colour 0. The modulo also keeps the index in
                // the array when the angle is exactly a full turn, wedge 8.
                const int k = static_cast<int>(a / (glm::two_pi<float>() / 8)) % 4;
                return segments[k];
            });
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.08f); },
            Gradient(Rgb(0xfff6c9), Rgb(0xd0901c), 0.45f, 0.62f));
    const auto pointer = [](glm::vec2 q) {
        return Polygon(q, {{0.4f, 0.04f}, {0.6f, 0.04f}, {0.5f, 0.22f}}) - 0.01f;
    };
    // The pointer comes last because it hangs over the wheel: the coloured face begins at y 0.18
    // and the tip reaches past 0.22.
    p.Layer([=](glm::vec2 q) { return pointer(q) - 0.02f; }, Rgb(0x5a0f10));
    p.Layer(pointer, Rgb(0xf2f2f2));
    return p.Paint("Wheel");
}

TextureRef Gift() {
    Painter p;
    const auto box = [](glm::vec2 q) { return RoundBox(q, {0.5f, 0.66f}, {0.33f, 0.24f}, 0.04f); };
    const auto lid = [](glm::vec2 q) { return RoundBox(q, {0.5f, 0.4f}, {0.39f, 0.08f}, 0.04f); };
    const auto bow = [](glm::vec2 q) {
        return Union(Ring(q, {0.37f, 0.22f}, 0.09f, 0.035f), Ring(q, {0.63f, 0.22f}, 0.09f, 0.035f));
    };
    const auto all = [=](glm::vec2 q) { return Union(Union(box(q), lid(q)), bow(q)); };
    Shadow(p, all);
    p.Layer([=](glm::vec2 q) { return all(q) - 0.02f; }, Rgb(0x4a0b10));
    p.Layer(box, Gradient(Rgb(0xff6b6f), Rgb(0xc0202a), 0.42f, 0.9f));
    p.Layer(lid, Gradient(Rgb(0xff8a8d), Rgb(0xd02a33), 0.32f, 0.48f));
    // One gradient over y 0.1 to 0.9 serves the band, the bow and the knot, so their shades agree
    // where they meet.
    const auto ribbon = Gradient(Rgb(0xffe27a), Rgb(0xd0901c), 0.1f, 0.9f);
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.6f}, {0.06f, 0.3f}, 0.01f); }, ribbon);
    p.Layer(bow, ribbon);
    // The knot covers the place where the two loops and the top of the band come together, so it
    // is painted after them.
    p.Layer([](glm::vec2 q) { return Circle(q, {0.5f, 0.3f}, 0.055f); }, ribbon);
    return p.Paint("Gift");
}

TextureRef Blessing() {
    Painter p;
    const glm::vec2 c(0.5f, 0.58f);
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.42f); },
            [=](glm::vec2 q) {
                // Opacity falls with the square of the distance left to the edge: 0.55 at the
                // centre, about 0.14 halfway and 0 at the rim, so the disc shows no hard edge. The
                // clamp keeps it from rising again for samples just beyond the radius.
                const float t = std::clamp(glm::length(q - c) / 0.42f, 0.0f, 1.0f);
                return glm::vec4(1.0f, 0.93f, 0.6f, 0.55f * (1 - t) * (1 - t));
            });
    const auto rays = [=](glm::vec2 q) {
        const glm::vec2 d = q - c;
        const float a = std::atan2(d.y, d.x);
        // The sine of six times the angle crosses zero twelve times in a turn, which gives twelve
        // rays. At angle 0 the term is -0.3, inside a ray; at pi/12 it is 0.7, between rays. It
        // measures angle and not distance, so the rays widen outwards.
        const float w = std::abs(std::sin(a * 6.0f));
        return Intersect(glm::length(d) - 0.36f, w - 0.3f);
    };
    p.Layer(rays, Rgb(0xffe27a, 0.8f));
    // Placed after the rays so that the shadow falls on them; the disc then hides the point where
    // they meet.
    Shadow(p, [=](glm::vec2 q) { return Circle(q, c, 0.2f); });
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.2f); },
            Gradient(Rgb(0xfffbe6), Rgb(0xffc83d), 0.4f, 0.78f));
    const auto halo = [](glm::vec2 q) {
        // Dividing y by 0.38 squashes a ring of radius 0.2 into an ellipse 0.076 high.
        const glm::vec2 d = (q - glm::vec2(0.5f, 0.17f)) / glm::vec2(1.0f, 0.38f);
        // Multiplying by 0.38 undoes the stretch in y, so distances are right at the halo's top
        // and bottom. At its sides they come out too small, and the 0.012 outline there is about
        // 0.03 wide.
        return (std::abs(glm::length(d) - 0.2f) - 0.04f) * 0.38f;
    };
    p.Layer([=](glm::vec2 q) { return halo(q) - 0.012f; }, Rgb(0x9a6a12));
    p.Layer(halo, Gradient(Rgb(0xfff6c9), Rgb(0xf0b22e), 0.1f, 0.25f));
    return p.Paint("Blessing");
}

TextureRef Check() {
    Painter p;
    const glm::vec2 c(0.5f);
    Shadow(p, [=](glm::vec2 q) { return Circle(q, c, 0.42f); });
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.42f); }, Rgb(0x145c1e));
    // Smaller by 0.04 than the dark disc beneath, which remains as the rim.
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.38f); },
            Gradient(Rgb(0x7fe36a), Rgb(0x2fa33a), 0.1f, 0.9f));
    p.Layer(
        [](glm::vec2 q) {
            // Both strokes share the point (0.44, 0.66), so the tick's corner has no gap. Move it
            // in both places.
            return Union(Segment(q, {0.3f, 0.52f}, {0.44f, 0.66f}, 0.06f),
                         Segment(q, {0.44f, 0.66f}, {0.72f, 0.36f}, 0.06f));
        },
        Rgb(0xffffff));
    return p.Paint("Check");
}

TextureRef Close() {
    Painter p;
    const auto cross = [](glm::vec2 q) {
        return Union(Segment(q, {0.28f, 0.28f}, {0.72f, 0.72f}, 0.07f),
                     Segment(q, {0.72f, 0.28f}, {0.28f, 0.72f}, 0.07f));
    };
    Shadow(p, cross);
    // The cross has no outline layer; only the shadow sets the white off from a light background.
    p.Layer(cross, Rgb(0xffffff));
    return p.Paint("Close");
}

TextureRef Heart() {
    Painter p;
    // Two circles and a point, rounded.
    const auto heart = [](glm::vec2 q) {
        // The lobes reach from x 0.13 to 0.53 and from 0.47 to 0.87, so they overlap in the
        // middle.
        const float lobes = Union(Circle(q, {0.33f, 0.38f}, 0.2f), Circle(q, {0.67f, 0.38f}, 0.2f));
        const float point = Polygon(q, {{0.15f, 0.45f}, {0.85f, 0.45f}, {0.5f, 0.86f}});
        // Grown by 0.02, the triangle's top corners reach x 0.13 and 0.87, level with the lobes'
        // outer sides. Changing the offset or the radius alone makes a step there.
        return Union(lobes, point - 0.02f);
    };
    Shadow(p, heart);
    p.Layer([=](glm::vec2 q) { return heart(q) - 0.02f; }, Rgb(0x5a0a14));
    p.Layer(heart, Gradient(Rgb(0xff7a85), Rgb(0xd0203a), 0.2f, 0.85f));
    p.Layer([](glm::vec2 q) { return Circle(q, {0.32f, 0.34f}, 0.06f); }, glm::vec4(1, 1, 1, 0.6f));
    return p.Paint("Heart");
}

TextureRef Skull() {
    Painter p;
    const auto head = [](glm::vec2 q) {
        return Union(Circle(q, {0.5f, 0.42f}, 0.32f), RoundBox(q, {0.5f, 0.72f}, {0.18f, 0.12f}, 0.05f));
    };
    Shadow(p, head);
    p.Layer([=](glm::vec2 q) { return head(q) - 0.02f; }, Rgb(0x2b2b33));
    p.Layer(head, Gradient(Rgb(0xffffff), Rgb(0xc9ccd6), 0.1f, 0.85f));
    p.Layer(
        [](glm::vec2 q) {
            return Union(Circle(q, {0.38f, 0.46f}, 0.085f), Circle(q, {0.62f, 0.46f}, 0.085f));
        },
        Rgb(0x2b2b33));
    p.Layer(
        [](glm::vec2 q) {
            return Polygon(q, {{0.5f, 0.54f}, {0.545f, 0.63f}, {0.455f, 0.63f}});
        },
        Rgb(0x2b2b33));
    // Three thin lines divide the jaw into teeth; each layer keeps its own copy of `x`.
    for (const float x : {0.43f, 0.5f, 0.57f})
        p.Layer([x](glm::vec2 q) { return RoundBox(q, {x, 0.77f}, {0.008f, 0.05f}, 0.004f); }, Rgb(0x6b6f7a));
    return p.Paint("Skull");
}

// The skull's parts, in a frame scaled and moved by `f` (the difficulty badges draw it smaller).
void PaintSkull(Painter& p, std::function<glm::vec2(glm::vec2)> f) {
    // Adds the head, eyes and nose to the caller's painter, with no shadow, teeth or Paint call.
    // Distances are measured in the skull's frame, so a frame that shrinks the skull thins its
    // outline too: 0.015 at a scale of 0.62 is drawn about 0.009 wide.
    const auto head = [=](glm::vec2 q) {
        const glm::vec2 r = f(q);
        return Union(Circle(r, {0.5f, 0.42f}, 0.32f), RoundBox(r, {0.5f, 0.72f}, {0.18f, 0.12f}, 0.05f));
    };
    p.Layer([=](glm::vec2 q) { return head(q) - 0.015f; }, Rgb(0x2b2b33));
    p.Layer(head, Gradient(Rgb(0xffffff), Rgb(0xc9ccd6), 0.15f, 0.8f));
    p.Layer(
        [=](glm::vec2 q) {
            return Union(Circle(f(q), {0.38f, 0.46f}, 0.085f), Circle(f(q), {0.62f, 0.46f}, 0.085f));
        },
        Rgb(0x2b2b33));
    p.Layer(
        [=](glm::vec2 q) {
            return Polygon(f(q), {{0.5f, 0.54f}, {0.545f, 0.63f}, {0.455f, 0.63f}});
        },
        Rgb(0x2b2b33));
}

// A difficulty's badge: a disc in its colour with a skull, horned from the third on.
TextureRef DifficultyBadge(const char* name, int light, int dark, bool horns, bool crown) {
    Painter p;
    const glm::vec2 c(0.5f, 0.54f);
    Shadow(p, [=](glm::vec2 q) { return Circle(q, c, 0.42f); });
    // Horns go under the disc, which hides their roots: the corner at (0.14, 0.34) is 0.41 from
    // the centre, inside the radius of 0.42.
    if (horns) {
        const auto horn = [](glm::vec2 q) {
            const float left = Polygon(q, {{0.14f, 0.34f}, {0.06f, 0.04f}, {0.3f, 0.24f}});
            const float right = Polygon(q, {{0.86f, 0.34f}, {0.94f, 0.04f}, {0.7f, 0.24f}});
            return Union(left, right);
        };
        p.Layer([=](glm::vec2 q) { return horn(q) - 0.015f; }, Rgb(0x2a1010));
        p.Layer(horn, Gradient(Rgb(0xfff1d6), Rgb(0xb89b7a), 0.04f, 0.34f));
    }
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.42f); }, Rgb(dark));
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.37f); }, Gradient(Rgb(light), Rgb(dark), 0.2f, 0.95f));
    // Inverse of the drawn placement: dividing the point's offset by 0.62 draws the skull at 62
    // percent, with its frame's middle on the disc's centre. The left eye at (0.38, 0.46) lands
    // near (0.43, 0.52).
    PaintSkull(p, [=](glm::vec2 q) { return (q - c) / 0.62f + glm::vec2(0.5f, 0.5f); });
    // Painted last, over the disc, whose top is at y 0.12. The crown's foot at 0.2 stays above the
    // small skull, which starts near 0.29.
    if (crown) {
        const auto shape = [](glm::vec2 q) {
            return Polygon(q, {{0.32f, 0.2f},
                               {0.36f, 0.04f},
                               {0.43f, 0.13f},
                               {0.5f, 0.0f},
                               {0.57f, 0.13f},
                               {0.64f, 0.04f},
                               {0.68f, 0.2f}});
        };
        p.Layer([=](glm::vec2 q) { return shape(q) - 0.015f; }, Rgb(0x7a4d08));
        p.Layer(shape, Gradient(Rgb(0xffe98a), Rgb(0xe09a18), 0.0f, 0.2f));
    }
    return p.Paint(name);
}

// These wrappers fix the arguments, because the recipe list holds functions that take none.
TextureRef Difficulty1() {
    return DifficultyBadge("Difficulty1", 0x7fe36a, 0x1f7a2c, false, false);
}
TextureRef Difficulty2() {
    return DifficultyBadge("Difficulty2", 0xffb04d, 0xb0520f, false, false);
}
TextureRef Difficulty3() {
    return DifficultyBadge("Difficulty3", 0xc183ff, 0x5a1f9e, true, false);
}
TextureRef Difficulty4() {
    return DifficultyBadge("Difficulty4", 0xff6b6f, 0x8a0f16, true, true);
}

// The shield behind a card's level: blue below the cap, gold at it.
TextureRef LevelShield(const char* name, int light, int dark, int rim) {
    Painter p;
    const auto shield = [](glm::vec2 q) {
        return Polygon(q, {{0.14f, 0.12f}, {0.86f, 0.12f}, {0.86f, 0.52f}, {0.5f, 0.92f}, {0.14f, 0.52f}}) -
               0.04f;
    };
    Shadow(p, shield);
    p.Layer(shield, Rgb(rim));
    // Leaves a rim 0.06 wide. The net offset is 0.02 inside the polygon, since `shield` has
    // already grown it by 0.04.
    p.Layer([=](glm::vec2 q) { return shield(q) + 0.06f; }, Gradient(Rgb(light), Rgb(dark), 0.1f, 0.85f));
    // A faint gloss on the face above y 0.36; reusing the face's own distance keeps it off the
    // rim.
    p.Layer([=](glm::vec2 q) { return Intersect(shield(q) + 0.06f, q.y - 0.36f); },
            glm::vec4(1, 1, 1, 0.14f));
    return p.Paint(name);
}

TextureRef LevelBadge() {
    return LevelShield("LevelBadge", 0x5b9bff, 0x1c3f9e, 0xdfe6f5);
}
TextureRef LevelBadgeMax() {
    return LevelShield("LevelBadgeMax", 0xffd45c, 0xc7661a, 0x7a4d08);
}

// A stage's medallion: a rim and a face; won stages are gold, open ones blue, locked ones stone.
TextureRef StageMedallion(const char* name, int rimLight, int rimDark, int faceLight, int faceDark) {
    Painter p;
    const glm::vec2 c(0.5f);
    Shadow(p, [=](glm::vec2 q) { return Circle(q, c, 0.46f); });
    // The discs go from largest to smallest, each covering the middle of the one before. What
    // stays visible is a dark edge from 0.46 to 0.44, the rim down to 0.35, a dark groove down to
    // 0.33, then the face.
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.46f); }, Rgb(0x1a1208));
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.44f); },
            Gradient(Rgb(rimLight), Rgb(rimDark), 0.06f, 0.94f));
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.35f); }, Rgb(0x1a1208, 0.8f));
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.33f); },
            Gradient(Rgb(faceLight), Rgb(faceDark), 0.2f, 0.85f));
    // The gloss stops 0.02 short of the face's edge and covers only the part above y 0.42.
    p.Layer([=](glm::vec2 q) { return Intersect(Circle(q, c, 0.31f), q.y - 0.42f); },
            glm::vec4(1, 1, 1, 0.16f));
    return p.Paint(name, 256);
}

TextureRef StageOpen() {
    return StageMedallion("StageOpen", 0xfff1b8, 0xc98a1e, 0x5fa8ff, 0x1c4aa8);
}
TextureRef StageClaimed() {
    return StageMedallion("StageClaimed", 0xfff1b8, 0xc98a1e, 0xffd45c, 0xd07a12);
}
TextureRef StageLocked() {
    return StageMedallion("StageLocked", 0xb9bec8, 0x5e636e, 0x8a909c, 0x464b55);
}

// A golden ring with soft edges.
TextureRef Glow() {
    Painter p;
    const glm::vec2 c(0.5f);
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.5f); },
            [=](glm::vec2 q) {
                const float d = glm::length(q - c) / 0.5f;
                // A bell curve around 0.72 of the radius, raised to 1.6 and capped at 1. The cap
                // gives a solid band from about 0.58 to 0.86, and the opacity falls off on both
                // sides: at 0.92 it is 0.59, and at the centre almost nothing.
                const float ring = std::min(1.0f, 1.6f * std::exp(-std::pow((d - 0.72f) / 0.2f, 2.0f)));
                return glm::vec4(1.0f, 0.9f, 0.45f, ring);
            });
    return p.Paint("Glow", 256);
}

}  // namespace

// Lists the functions without calling them, so building the list paints nothing. Each name equals
// the one its function gives to Paint, and the 256 rows are those whose functions pass 256 there;
// keep both in step. A new picture needs a row here.
std::vector<IconRecipe> MenuIcons() {
    return {{"Swords", kIconSize, Swords},
            {"Sword", kIconSize, Sword},
            {"Upgrade", kIconSize, Upgrade},
            {"Potion", kIconSize, Potion},
            {"Chest", kIconSize, Chest},
            {"Trophy", kIconSize, Trophy},
            {"Gear", kIconSize, Gear},
            {"Wheel", kIconSize, Wheel},
            {"Gift", kIconSize, Gift},
            {"Blessing", kIconSize, Blessing},
            {"Check", kIconSize, Check},
            {"Close", kIconSize, Close},
            {"Heart", kIconSize, Heart},
            {"Skull", kIconSize, Skull},
            {"Difficulty1", kIconSize, Difficulty1},
            {"Difficulty2", kIconSize, Difficulty2},
            {"Difficulty3", kIconSize, Difficulty3},
            {"Difficulty4", kIconSize, Difficulty4},
            {"LevelBadge", kIconSize, LevelBadge},
            {"LevelBadgeMax", kIconSize, LevelBadgeMax},
            {"StageOpen", 256, StageOpen},
            {"StageClaimed", 256, StageClaimed},
            {"StageLocked", 256, StageLocked},
            {"Glow", 256, Glow}};
}

}  // namespace eng::icons
