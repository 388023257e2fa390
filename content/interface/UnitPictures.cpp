#include "content/interface/UnitPictures.h"

#include <array>
#include <string>

#include "engine/render/IconPainter.h"
#include "engine/render/Icons.h"

namespace content {

namespace {

using namespace eng::icons;

enum class Kind { Archer, Spearman, Knight, Mage, ArcherTower, CannonTower };

struct Picture {
    std::string_view spriteId;
    Kind kind;
    bool orc;
};

constexpr std::array<Picture, 10> kPictures{{
    {"Sprites/Units/HumanArcher", Kind::Archer, false},
    {"Sprites/Units/HumanSpearman", Kind::Spearman, false},
    {"Sprites/Units/HumanKnight", Kind::Knight, false},
    {"Sprites/Units/HumanMage", Kind::Mage, false},
    {"Sprites/Units/OrcArcher", Kind::Archer, true},
    {"Sprites/Units/OrcSpearman", Kind::Spearman, true},
    {"Sprites/Units/OrcKnight", Kind::Knight, true},
    {"Sprites/Units/OrcMage", Kind::Mage, true},
    {"Sprites/Towers/ArcherTower", Kind::ArcherTower, false},
    {"Sprites/Towers/CannonTower", Kind::CannonTower, false},
}};

constexpr glm::vec2 kCentre{0.5f, 0.5f};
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
    }
    return 0x808080;
}

// Everything is kept inside the round background.
Painter::Shape Inside(Painter::Shape shape) {
    return [shape](glm::vec2 q) { return std::max(shape(q), Circle(q, kCentre, kRadius)); };
}

void Background(Painter& p, Kind kind) {
    const auto disc = [](glm::vec2 q) { return Circle(q, kCentre, kRadius); };
    Shadow(p, disc);
    const glm::vec4 colour = Rgb(BackgroundColour(kind));
    p.Layer(disc, Gradient(glm::mix(colour, glm::vec4(1), 0.25f),
                           glm::mix(colour, glm::vec4(0, 0, 0, 1), 0.35f), 0.05f, 0.95f));
    p.Layer([](glm::vec2 q) { return std::abs(Circle(q, kCentre, kRadius - 0.015f)) - 0.012f; },
            glm::vec4(1, 1, 1, 0.35f));
}

// Shoulders in the side's tunic, a face, its eyes (unless a visor hides them) and an orc's tusks.
void Figure(Painter& p, bool orc, bool visor) {
    const glm::vec4 tunic = Rgb(orc ? 0xb33a2a : 0x2f5fb8);
    const glm::vec4 skin = Rgb(orc ? 0x7dab52 : 0xf0c48a);
    p.Layer(Inside([](glm::vec2 q) {
                return RoundBox(q, {0.5f, 0.95f}, {0.3f, 0.22f}, 0.14f);
            }),
            Gradient(tunic, glm::mix(tunic, glm::vec4(0, 0, 0, 1), 0.4f), 0.72f, 1.0f));
    p.Layer(
        [](glm::vec2 q) {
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
            const float cowl = std::max(Circle(q, {0.5f, 0.47f}, 0.235f), -Circle(q, {0.5f, 0.55f}, 0.175f));
            const float tip = Polygon(q, {{0.5f, 0.15f}, {0.63f, 0.3f}, {0.37f, 0.3f}});
            return std::max(std::min(cowl, tip), q.y - 0.66f);
        },
        Gradient(glm::mix(hood, glm::vec4(1), 0.15f), hood, 0.15f, 0.65f));
    // The bow on the right, its string straight.
    p.Layer(
        [](glm::vec2 q) {
            return std::max(std::abs(Circle(q, {0.6f, 0.6f}, 0.3f)) - 0.022f, 0.79f - q.x);
        },
        Rgb(0x8b5a2b));
    p.Layer([](glm::vec2 q) { return Segment(q, {0.83f, 0.38f}, {0.83f, 0.82f}, 0.006f); }, Rgb(0xf2ead8));
}

void Spearman(Painter& p, bool orc) {
    Figure(p, orc, false);
    p.Layer(
        [](glm::vec2 q) {
            return std::max(Circle(q, {0.5f, 0.47f}, 0.215f), q.y - 0.43f);
        },
        Gradient(Rgb(0xb07a45), Rgb(0x7a4c22), 0.25f, 0.45f));
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.43f}, {0.23f, 0.025f}, 0.02f); }, Rgb(0x5e3a18));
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
    const auto helmet = [](glm::vec2 q) { return RoundBox(q, {0.5f, 0.47f}, {0.21f, 0.225f}, 0.13f); };
    p.Layer(helmet, Gradient(Rgb(orc ? 0x8d8f86 : 0xe3e8ee), Rgb(orc ? 0x4f514a : 0x7d8896), 0.25f, 0.7f));
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.49f}, {0.14f, 0.02f}, 0.012f); }, Rgb(0x1d2126));
    p.Layer([](glm::vec2 q) { return Segment(q, {0.5f, 0.25f}, {0.5f, 0.42f}, 0.012f); }, Rgb(0x5d6874));
    // A shield in the side's colour with a cross, low on the left.
    const std::vector<glm::vec2> shield = {
        {0.1f, 0.6f}, {0.35f, 0.6f}, {0.35f, 0.78f}, {0.225f, 0.93f}, {0.1f, 0.78f}};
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
    p.Layer([](glm::vec2 q) { return RoundBox(q, {0.5f, 0.38f}, {0.26f, 0.03f}, 0.03f); }, hat);
    p.Layer(Inside([](glm::vec2 q) {
                return Segment(q, {0.82f, 0.97f}, {0.82f, 0.27f}, 0.018f);
            }),
            Rgb(0x8b5a2b));
    p.Layer([](glm::vec2 q) { return Circle(q, {0.82f, 0.21f}, 0.095f); }, glm::vec4(0.6f, 0.95f, 1, 0.35f));
    p.Layer(
        [](glm::vec2 q) {
            return Circle(q, {0.82f, 0.21f}, 0.058f);
        },
        Gradient(Rgb(0xe8fcff), Rgb(0x47c6ef), 0.15f, 0.27f));
}

void Tower(Painter& p, bool cannon) {
    const glm::vec4 stone = Rgb(0xb9bcc2), dark = Rgb(0x6e737b);
    const float top = cannon ? 0.48f : 0.3f;
    p.Layer(Inside([top](glm::vec2 q) {
                return RoundBox(q, {0.5f, (top + 1.0f) / 2}, {0.22f, (1.0f - top) / 2}, 0.01f);
            }),
            Gradient(stone, dark, top, 0.95f));
    for (const float x : {0.34f, 0.5f, 0.66f})
        p.Layer(
            [x, top](glm::vec2 q) {
                return RoundBox(q, {x, top - 0.03f}, {0.05f, 0.04f}, 0.005f);
            },
            stone);
    if (!cannon) {
        p.Layer(
            [](glm::vec2 q) {
                return RoundBox(q, {0.5f, 0.55f}, {0.025f, 0.09f}, 0.02f);
            },
            Rgb(0x1d2126));
        p.Layer([](glm::vec2 q) { return Segment(q, {0.3f, 0.22f}, {0.68f, 0.12f}, 0.012f); }, Rgb(0x8b5a2b));
        p.Layer(
            [](glm::vec2 q) {
                return Polygon(q, {{0.72f, 0.11f}, {0.64f, 0.09f}, {0.66f, 0.16f}});
            },
            Rgb(0xdfe5ea));
        return;
    }
    p.Layer(
        [](glm::vec2 q) {
            return Segment(q, {0.42f, 0.42f}, {0.74f, 0.28f}, 0.065f);
        },
        Gradient(Rgb(0x5a5f66), Rgb(0x25282c), 0.25f, 0.48f));
    p.Layer([](glm::vec2 q) { return Circle(q, {0.76f, 0.27f}, 0.05f); }, Rgb(0x1a1c1f));
    p.Layer([](glm::vec2 q) { return Circle(q, {0.3f, 0.7f}, 0.06f); }, Rgb(0x33363b));
}

eng::TextureRef Paint(const Picture& picture) {
    Painter p;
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
            Tower(p, picture.kind == Kind::CannonTower);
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
            return std::min(Polygon(q, {{0.5f, 0.18f}, {0.78f, 0.5f}, {0.22f, 0.5f}}),
                            RoundBox(q, {0.5f, 0.64f}, {0.11f, 0.17f}, 0.03f));
        },
        glm::vec4(1));
    return p.Paint(std::string(UpgradeMarkSprite));
}

}  // namespace

void RegisterUnitPictures() {
    static const bool registered = [] {
        for (const Picture& picture : kPictures)
            eng::RegisterIconTexture(std::string(picture.spriteId), Paint(picture));
        eng::RegisterIconTexture(std::string(UpgradeMarkSprite), UpgradeArrow());
        return true;
    }();
    (void)registered;
}

bool HasUnitPicture(std::string_view spriteId) {
    for (const Picture& picture : kPictures)
        if (picture.spriteId == spriteId) return true;
    return false;
}

}  // namespace content
