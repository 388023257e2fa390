// The towers' skills: the pictures of their buttons.
#include <vector>

#include "engine/render/IconPainter.h"

namespace eng::icons {

namespace {

const glm::vec4 kOutline = Rgb(0x2a1a0e);

// A cannonball falling on a flash, its trail behind it.
TextureRef CannonShotSkill() {
    Painter p;
    const glm::vec2 ball(0.58f, 0.42f);
    const auto flash = [](glm::vec2 q) { return Polygon(q, StarPoints({0.5f, 0.62f}, 0.40f, 0.2f)); };
    // Flash and ball are joined first so that they cast one shadow.
    Shadow(p, [=](glm::vec2 q) { return Union(flash(q), Circle(q, ball, 0.2f)); });
    p.Layer([=](glm::vec2 q) { return flash(q) - 0.02f; }, Rgb(0xa33a0c));
    p.Layer(flash, Gradient(Rgb(0xfff07a), Rgb(0xff7a1a), 0.3f, 0.95f));
    for (int i = 0; i < 3; ++i) {
        const float off = 0.07f * static_cast<float>(i);
        p.Layer(
            [=](glm::vec2 q) {
                // The three trails start at x = 0.16, 0.23 and 0.30 and all end at the ball's
                // centre. The ball is painted after them and hides where they meet.
                return Segment(q, {0.16f + off, 0.10f + off * 0.3f}, ball, 0.018f);
            },
            glm::vec4(1, 1, 1, 0.55f));
    }
    // The dark disc is 0.03 larger than the shaded one painted over it, which leaves the ball's
    // outline.
    p.Layer([=](glm::vec2 q) { return Circle(q, ball, 0.2f); }, kOutline);
    p.Layer([=](glm::vec2 q) { return Circle(q, ball, 0.17f); },
            Gradient(Rgb(0x6b7480), Rgb(0x23272d), 0.25f, 0.6f));
    p.Layer([=](glm::vec2 q) { return Circle(q, ball - glm::vec2(0.06f, 0.06f), 0.045f); },
            glm::vec4(1, 1, 1, 0.6f));
    return p.Paint("CannonShotSkill");
}

// A war horn, its call in rings before the bell.
TextureRef WarHornSkill() {
    Painter p;
    const auto horn = [](glm::vec2 q) {
        return Union(Polygon(q, {{0.12f, 0.70f}, {0.20f, 0.62f}, {0.62f, 0.36f}, {0.70f, 0.64f}}),
                     Circle(q, {0.16f, 0.67f}, 0.06f));
    };
    const auto bell = [](glm::vec2 q) { return RoundBox(q, {0.66f, 0.50f}, {0.06f, 0.19f}, 0.05f); };
    const auto all = [=](glm::vec2 q) { return Union(horn(q), bell(q)); };
    Shadow(p, all);
    // The outline is grown from horn and bell together, so no dark line separates the two where
    // they overlap.
    p.Layer([=](glm::vec2 q) { return all(q) - 0.025f; }, kOutline);
    p.Layer(horn, Gradient(Rgb(0xfff1c9), Rgb(0xc9a36a), 0.4f, 0.75f));
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.40f, 0.55f}, {0.025f, 0.12f}, 0.02f); }, Rgb(0xc7861a));
    p.Layer(bell, Gradient(Rgb(0xffd45c), Rgb(0xc7861a), 0.35f, 0.7f));
    for (int i = 0; i < 2; ++i) {
        const float r = 0.12f + 0.1f * static_cast<float>(i);
        p.Layer(
            [=](glm::vec2 q) {
                // Keeps the part of each ring right of x = 0.76, clear of the bell, whose edge is
                // at 0.72. With radii of 0.12 and 0.22 the arcs reach x = 0.82 and 0.92.
                return Intersect(Ring(q, {0.70f, 0.50f}, r, 0.022f), -(q.x - 0.76f));
            },
            Rgb(0xffffff, 0.85f));
    }
    return p.Paint("WarHornSkill");
}

}  // namespace

// Pairs each name with the function that paints it; the pictures are not painted by this call.
std::vector<IconRecipe> SkillIcons() {
    return {{"CannonShotSkill", kIconSize, CannonShotSkill}, {"WarHornSkill", kIconSize, WarHornSkill}};
}

}  // namespace eng::icons
