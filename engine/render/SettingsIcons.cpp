// The settings' pictures: the sound, music, vibration and performance switches, the copy mark, the
// privacy shield, the tutorial replay, and the languages' flags.

#include "engine/render/IconPainter.h"

namespace eng::icons {

namespace {

// The icons drawn in one colour share this ink: sound, music, vibration, copy and replay.
const glm::vec4 kInk = Rgb(0xf4f1e6);

// A speaker: the box and the cone.
float Speaker(glm::vec2 q) {
    // The box ends at x = 0.27 + 0.08 = 0.35 and the cone starts at 0.3, so the two overlap and
    // the union shows no seam.
    return Union(RoundBox(q, {0.27f, 0.5f}, {0.08f, 0.1f}, 0.02f),
                 Polygon(q, {{0.3f, 0.42f}, {0.5f, 0.24f}, {0.5f, 0.76f}, {0.3f, 0.58f}}));
}

TextureRef Sound() {
    Painter p;
    const auto shape = [](glm::vec2 q) {
        // Two arcs of waves right of the cone.
        const float waves = Union(Ring(q, {0.5f, 0.5f}, 0.14f, 0.035f), Ring(q, {0.5f, 0.5f}, 0.26f, 0.035f));
        // A shape is negative inside, so 0.58 - q.x keeps what lies right of x = 0.58. Without it
        // the rings, centred at 0.5, would run through the speaker.
        return Union(Speaker(q), Intersect(waves, 0.58f - q.x));
    };
    Shadow(p, shape);
    p.Layer(shape, kInk);
    return p.Paint("Sound");
}

TextureRef Music() {
    Painter p;
    const auto shape = [](glm::vec2 q) {
        const float heads = Union(Circle(q, {0.32f, 0.7f}, 0.1f), Circle(q, {0.68f, 0.62f}, 0.1f));
        // Each stem stands 0.02 inside the right edge of its head: 0.32 + 0.1 = 0.42 against 0.4,
        // and 0.78 against 0.76.
        const float stems = Union(Segment(q, {0.4f, 0.7f}, {0.4f, 0.26f}, 0.03f),
                                  Segment(q, {0.76f, 0.62f}, {0.76f, 0.18f}, 0.03f));
        // The slanted beam covers the upper ends of both stems, so moving a stem's top means
        // moving the beam's corners too.
        const float beam = Polygon(q, {{0.37f, 0.22f}, {0.79f, 0.12f}, {0.79f, 0.24f}, {0.37f, 0.34f}});
        return Union(Union(heads, stems), beam);
    };
    Shadow(p, shape);
    p.Layer(shape, kInk);
    return p.Paint("Music");
}

TextureRef Vibration() {
    Painter p;
    const auto shape = [](glm::vec2 q) {
        // The screen is cut 0.02 above the middle of the body, which leaves a rim of 0.1 below it
        // but only 0.06 above.
        const float phone = Cut(RoundBox(q, {0.5f, 0.5f}, {0.15f, 0.28f}, 0.05f),
                                RoundBox(q, {0.5f, 0.48f}, {0.1f, 0.2f}, 0.01f));
        float shakes = Union(Segment(q, {0.2f, 0.36f}, {0.2f, 0.64f}, 0.025f),
                             Segment(q, {0.8f, 0.36f}, {0.8f, 0.64f}, 0.025f));
        shakes = Union(shakes, Union(Segment(q, {0.1f, 0.42f}, {0.1f, 0.58f}, 0.025f),
                                     Segment(q, {0.9f, 0.42f}, {0.9f, 0.58f}, 0.025f)));
        return Union(phone, shakes);
    };
    Shadow(p, shape);
    p.Layer(shape, kInk);
    return p.Paint("Vibration");
}

TextureRef Performance() {
    Painter p;
    const auto bolt = [](glm::vec2 q) {
        return Polygon(
            q, {{0.56f, 0.1f}, {0.26f, 0.56f}, {0.47f, 0.56f}, {0.4f, 0.9f}, {0.74f, 0.42f}, {0.53f, 0.42f}});
    };
    Shadow(p, bolt);
    // Subtracting from the distance grows the bolt by 0.02. Painted first, the grown bolt shows
    // only as a dark rim around the bright one.
    p.Layer([=](glm::vec2 q) { return bolt(q) - 0.02f; }, Rgb(0x7a4d08));
    p.Layer(bolt, Gradient(Rgb(0xffe98a), Rgb(0xf0a020), 0.1f, 0.9f));
    return p.Paint("Performance");
}

TextureRef Copy() {
    Painter p;
    const auto sheet = [](glm::vec2 q, glm::vec2 c) {
        // The hole is 0.05 smaller on each side, so a sheet is an outline 0.05 wide.
        return Cut(RoundBox(q, c, {0.17f, 0.22f}, 0.04f), RoundBox(q, c, {0.12f, 0.17f}, 0.01f));
    };
    const auto shape = [=](glm::vec2 q) {
        const float front = RoundBox(q, {0.58f, 0.58f}, {0.17f, 0.22f}, 0.04f);
        // The back sheet loses what the front one covers. Shrunk by 0.04, the front measures 0.13
        // by 0.18 in half sizes, a little more than its own hole of 0.12 by 0.17, so no back line
        // shows in the hole and the cut ends under the front's outline.
        return Union(Cut(sheet(q, {0.42f, 0.42f}), front + 0.04f), sheet(q, {0.58f, 0.58f}));
    };
    Shadow(p, shape);
    p.Layer(shape, kInk);
    return p.Paint("Copy");
}

TextureRef Shield() {
    Painter p;
    const auto shield = [](glm::vec2 q) {
        return Polygon(
            q, {{0.2f, 0.18f}, {0.5f, 0.1f}, {0.8f, 0.18f}, {0.78f, 0.52f}, {0.5f, 0.9f}, {0.22f, 0.52f}});
    };
    Shadow(p, shield);
    p.Layer(shield, Rgb(0x1c3f9e));
    // Adding to the distance shrinks the shield, and the layer beneath stays visible as a dark
    // border 0.04 wide.
    p.Layer([=](glm::vec2 q) { return shield(q) + 0.04f; },
            Gradient(Rgb(0x7fb0ff), Rgb(0x2f5fd0), 0.1f, 0.9f));
    p.Layer(
        [](glm::vec2 q) {
            // Both strokes share the point (0.47, 0.58), which makes them one tick mark.
            return Union(Segment(q, {0.38f, 0.48f}, {0.47f, 0.58f}, 0.04f),
                         Segment(q, {0.47f, 0.58f}, {0.64f, 0.38f}, 0.04f));
        },
        Rgb(0xffffff));
    return p.Paint("Shield");
}

TextureRef Replay() {
    Painter p;
    const glm::vec2 c(0.5f);
    const auto shape = [=](glm::vec2 q) {
        // Three quarters of a ring and the arrow head at its open end.
        const float arc = Cut(Ring(q, c, 0.26f, 0.05f), Intersect(q.x - 0.5f, 0.5f - q.y));
        const float head = Polygon(q, {{0.5f, 0.1f}, {0.68f, 0.24f}, {0.5f, 0.38f}});
        return Union(arc, head);
    };
    Shadow(p, shape);
    p.Layer(shape, kInk);
    return p.Paint("Replay");
}

// A flag's cloth: a rounded rectangle of 3:2 in the middle of the icon.
constexpr glm::vec2 kClothHalf{0.42f, 0.28f};
// Both flags take their shadow, base layer and clipping from this one shape, so their outlines
// agree.
float Cloth(glm::vec2 q) {
    return RoundBox(q, {0.5f, 0.5f}, kClothHalf, 0.04f);
}

// The union flag: blue field, white and red saltires, white and red cross.
TextureRef FlagEnglish() {
    Painter p;
    Shadow(p, Cloth);
    p.Layer(Cloth, Rgb(0x012169));
    // The corners of the cloth, 0.5 ± 0.42 across and 0.5 ± 0.28 down. They are written out, so
    // they have to follow a change of kClothHalf.
    const glm::vec2 a{0.08f, 0.22f}, b{0.92f, 0.78f}, c{0.92f, 0.22f}, d{0.08f, 0.78f};
    // The strokes run from corner to corner and the cross has no ends, so each is trimmed to the
    // rounded cloth.
    const auto clip = [](float shape, glm::vec2 q) { return Intersect(Cloth(q), shape); };
    p.Layer([=](glm::vec2 q) { return clip(Union(Segment(q, a, b, 0.06f), Segment(q, c, d, 0.06f)), q); },
            Rgb(0xffffff));
    p.Layer([=](glm::vec2 q) { return clip(Union(Segment(q, a, b, 0.022f), Segment(q, c, d, 0.022f)), q); },
            Rgb(0xc8102e));
    const auto cross = [](glm::vec2 q, float half) {
        // Each term is an endless bar around a centre line, and the union of the two is the cross.
        return Union(std::abs(q.x - 0.5f) - half, std::abs(q.y - 0.5f) - half);
    };
    // The cross comes after the saltires to cover their meeting point. Its white bar is 0.17 wide
    // and the red one 0.1, so 0.035 of white is left on each side.
    p.Layer([=](glm::vec2 q) { return clip(cross(q, 0.085f), q); }, Rgb(0xffffff));
    p.Layer([=](glm::vec2 q) { return clip(cross(q, 0.05f), q); }, Rgb(0xc8102e));
    return p.Paint("FlagEN");
}

// Three vertical bands: blue, white, red.
TextureRef FlagFrench() {
    Painter p;
    // The band edges: 0.42 / 3 = 0.14 puts them at 0.36 and 0.64, three bands of 0.28 each.
    const float left = 0.5f - kClothHalf.x / 3, right = 0.5f + kClothHalf.x / 3;
    Shadow(p, Cloth);
    // White fills the whole cloth; the blue and red layers then cover the outer thirds and leave
    // the middle band.
    p.Layer(Cloth, Rgb(0xffffff));
    p.Layer([=](glm::vec2 q) { return Intersect(Cloth(q), q.x - left); }, Rgb(0x0055a4));
    p.Layer([=](glm::vec2 q) { return Intersect(Cloth(q), right - q.x); }, Rgb(0xef4135));
    return p.Paint("FlagFR");
}

}  // namespace

// The list holds the painting functions themselves and paints nothing here. Each name repeats the
// one that its function passes to Paint, so rename both together.
std::vector<IconRecipe> SettingsIcons() {
    return {{"Sound", kIconSize, Sound},         {"Music", kIconSize, Music},
            {"Vibration", kIconSize, Vibration}, {"Performance", kIconSize, Performance},
            {"Copy", kIconSize, Copy},           {"Shield", kIconSize, Shield},
            {"Replay", kIconSize, Replay},       {"FlagEN", kIconSize, FlagEnglish},
            {"FlagFR", kIconSize, FlagFrench}};
}

}  // namespace eng::icons
