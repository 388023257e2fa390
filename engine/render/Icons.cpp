/*
 * Paints the currency and mark icons in code and serves every icon of the catalogue by name. A
 * request goes from IconTexture to the table of painted textures, and only on a miss through
 * Catalogue to the recipe's paint function, whose result is kept. The painters share one pattern:
 * a shadow, a dark base shape, a smaller or equal shape in brighter colours over it, then details
 * and highlights. Since layers cover what came before, their order is part of each picture.
 */
#include "engine/render/Icons.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/IconPainter.h"

namespace eng {

namespace icons {

namespace {

TextureRef GoldCoin() {
    Painter p;
    const glm::vec2 c(0.5f);
    Shadow(p, [=](glm::vec2 q) { return Circle(q, c, 0.44f); });
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.44f); }, Rgb(0x9a6a12));
    // The smaller disc leaves 0.04 of the dark one showing as a rim, about 5 pixels at size 128.
    p.Layer([=](glm::vec2 q) { return Circle(q, c, 0.40f); },
            Gradient(Rgb(0xffe27a), Rgb(0xe0a21c), 0.1f, 0.9f));
    // The absolute value turns the disc into a ring around its own edge, 0.018 to either side of
    // radius 0.30.
    p.Layer([=](glm::vec2 q) { return std::abs(Circle(q, c, 0.30f)) - 0.018f; }, Rgb(0xc08a18));
    p.Layer([=](glm::vec2 q) { return Polygon(q, StarPoints(c, 0.17f, 0.075f)); }, Rgb(0xc8901a));
    p.Layer([=](glm::vec2 q) { return Circle(q, glm::vec2(0.36f, 0.3f), 0.07f); },
            glm::vec4(1, 1, 0.9f, 0.55f));
    return p.Paint("GoldCoin");
}

TextureRef Gem() {
    Painter p;
    // The facets below reuse these corners, so a change here must be repeated in them.
    const std::vector<glm::vec2> outline = {
        {0.28f, 0.18f}, {0.72f, 0.18f}, {0.92f, 0.40f}, {0.5f, 0.9f}, {0.08f, 0.40f}};
    Shadow(p, [=](glm::vec2 q) { return Polygon(q, outline); });
    // Growing the outline by 0.02 gives a dark border with rounded corners outside the exact gem.
    p.Layer([=](glm::vec2 q) { return Polygon(q, outline) - 0.02f; }, Rgb(0x0b4f7a));
    p.Layer([=](glm::vec2 q) { return Polygon(q, outline); }, Rgb(0x2aa8e0));
    // The four facets meet at (0.38, 0.40), (0.62, 0.40) and (0.5, 0.9). They leave a triangle
    // free at each upper side, where the base blue shows as a facet of its own.
    p.Layer(
        [](glm::vec2 q) {
            return Polygon(q, {{0.28f, 0.18f}, {0.72f, 0.18f}, {0.62f, 0.40f}, {0.38f, 0.40f}});
        },
        Rgb(0x9be8ff));
    p.Layer(
        [](glm::vec2 q) {
            return Polygon(q, {{0.08f, 0.40f}, {0.38f, 0.40f}, {0.5f, 0.9f}});
        },
        Rgb(0x1f86c4));
    p.Layer(
        [](glm::vec2 q) {
            return Polygon(q, {{0.62f, 0.40f}, {0.92f, 0.40f}, {0.5f, 0.9f}});
        },
        Rgb(0x156aa3));
    p.Layer(
        [](glm::vec2 q) {
            return Polygon(q, {{0.38f, 0.40f}, {0.62f, 0.40f}, {0.5f, 0.9f}});
        },
        Rgb(0x49c3f2));
    p.Layer([](glm::vec2 q) { return Circle(q, glm::vec2(0.38f, 0.27f), 0.04f); }, glm::vec4(1, 1, 1, 0.8f));
    return p.Paint("Gem");
}

TextureRef LuckyTicket() {
    Painter p;
    const glm::vec2 c(0.5f);
    const auto body = [=](glm::vec2 q) {
        const float box = RoundBox(q, c, glm::vec2(0.44f, 0.28f), 0.06f);
        // The circles sit on the ticket's left and right edges, 0.5 - 0.44 and 0.5 + 0.44, so half
        // of each bites into it.
        const float notch =
            std::min(Circle(q, glm::vec2(0.06f, 0.5f), 0.09f), Circle(q, glm::vec2(0.94f, 0.5f), 0.09f));
        // The larger of a shape and a negated shape is the first with the second cut out.
        return std::max(box, -notch);
    };
    Shadow(p, body);
    p.Layer(body, Rgb(0x8c2f12));
    // Shrinking the whole body, notches included, keeps the dark rim even all the way round.
    p.Layer([=](glm::vec2 q) { return body(q) + 0.03f; },
            Gradient(Rgb(0xffcf4d), Rgb(0xf08a24), 0.22f, 0.78f));
    // A perforation line of short dashes.
    p.Layer(
        [](glm::vec2 q) {
            // Folds y into repeating cells 0.08 high, measured from each cell's middle: y 0.5
            // becomes 1.5, leaves a remainder of 0.06 and ends at 0.02. One dash drawn around 0
            // therefore appears in every cell.
            const float dashY = std::fmod(q.y + 1.0f, 0.08f) - 0.04f;
            // The second box ends the row of dashes at y 0.28 and 0.72, inside the ticket.
            return std::max(
                RoundBox(glm::vec2(q.x, dashY), glm::vec2(0.30f, 0), glm::vec2(0.012f, 0.022f), 0.01f),
                RoundBox(q, glm::vec2(0.30f, 0.5f), glm::vec2(0.05f, 0.22f), 0));
        },
        Rgb(0x8c2f12, 0.8f));
    p.Layer([](glm::vec2 q) { return Polygon(q, StarPoints(glm::vec2(0.62f, 0.5f), 0.17f, 0.075f)); },
            Rgb(0xd23a1a));
    return p.Paint("LuckyTicket");
}

TextureRef ElixirDrop() {
    Painter p;
    const auto drop = [](glm::vec2 q) {
        const float round = Circle(q, glm::vec2(0.5f, 0.62f), 0.28f);
        // The triangle's base nearly matches the circle's width at y 0.50, 0.255 against 0.253 to
        // each side, so the tip runs into the round part without a visible step.
        const float tip = Polygon(q, {{0.5f, 0.06f}, {0.755f, 0.50f}, {0.245f, 0.50f}});
        return std::min(round, tip);
    };
    Shadow(p, drop);
    p.Layer(drop, Rgb(0x4a0f6b));
    p.Layer([=](glm::vec2 q) { return drop(q) + 0.025f; },
            Gradient(Rgb(0xf07bff), Rgb(0x8a1fc9), 0.1f, 0.9f));
    p.Layer(
        [](glm::vec2 q) { return RoundBox(q, glm::vec2(0.40f, 0.58f), glm::vec2(0.035f, 0.11f), 0.035f); },
        glm::vec4(1, 1, 1, 0.6f));
    return p.Paint("ElixirDrop");
}

TextureRef Star() {
    Painter p;
    const auto star = [](glm::vec2 q) {
        // The star reaches 0.46 up from its centre but only about 0.37 down, so the centre lies at
        // 0.54 to even out the margins. Taking off 0.02 rounds the points.
        return Polygon(q, StarPoints(glm::vec2(0.5f, 0.54f), 0.46f, 0.2f)) - 0.02f;
    };
    Shadow(p, star);
    p.Layer(star, Rgb(0xc2570c));
    p.Layer([=](glm::vec2 q) { return star(q) + 0.04f; }, Gradient(Rgb(0xfff176), Rgb(0xffa000), 0.1f, 0.9f));
    p.Layer([](glm::vec2 q) { return Circle(q, glm::vec2(0.42f, 0.40f), 0.045f); }, glm::vec4(1, 1, 1, 0.7f));
    return p.Paint("Star");
}

TextureRef Lock() {
    Painter p;
    const auto shackle = [](glm::vec2 q) {
        const float ring = std::abs(Circle(q, glm::vec2(0.5f, 0.40f), 0.2f)) - 0.055f;
        // Keeps only the part of the ring above y 0.52. The body starts at 0.42 and is painted
        // later, so it hides the cut ends.
        return std::max(ring, q.y - 0.52f);
    };
    const auto body = [](glm::vec2 q) {
        return RoundBox(q, glm::vec2(0.5f, 0.66f), glm::vec2(0.32f, 0.24f), 0.07f);
    };
    // One shadow for the union; two separate ones would darken each other where the parts overlap.
    Shadow(p, [=](glm::vec2 q) { return std::min(shackle(q), body(q)); });
    p.Layer(shackle, Gradient(Rgb(0xdfe4ea), Rgb(0x7d8a96), 0.15f, 0.5f));
    p.Layer(body, Rgb(0x7a4d08));
    p.Layer([=](glm::vec2 q) { return body(q) + 0.03f; },
            Gradient(Rgb(0xffd45c), Rgb(0xd68f12), 0.45f, 0.9f));
    p.Layer(
        [](glm::vec2 q) {
            // The keyhole is a disc joined to a narrow slot that starts inside it.
            return std::min(Circle(q, glm::vec2(0.5f, 0.62f), 0.065f),
                            RoundBox(q, glm::vec2(0.5f, 0.72f), glm::vec2(0.028f, 0.08f), 0.02f));
        },
        Rgb(0x3b2604));
    return p.Paint("Lock");
}

}  // namespace

std::vector<IconRecipe> CurrencyAndMarkIcons() {
    // These names are the lookup keys, and IconTexture(Icon) repeats them, so a renamed entry must
    // change in both places.
    return {{"GoldCoin", kIconSize, GoldCoin},
            {"Gem", kIconSize, Gem},
            {"LuckyTicket", kIconSize, LuckyTicket},
            {"ElixirDrop", kIconSize, ElixirDrop},
            {"Star", kIconSize, Star},
            {"Lock", kIconSize, Lock}};
}

}  // namespace icons

namespace {

const std::vector<icons::IconRecipe>& Catalogue() {
    // Built once, at the first use. A recipe holds a function, not a texture, so building the list
    // paints nothing.
    static const std::vector<icons::IconRecipe> all = [] {
        std::vector<icons::IconRecipe> list = icons::CurrencyAndMarkIcons();
        for (auto part : {icons::MenuIcons(), icons::UnitIcons(), icons::SettingsIcons()})
            list.insert(list.end(), part.begin(), part.end());
        return list;
    }();
    return all;
}

}  // namespace

TextureRef IconTexture(Icon icon) {
    // The enum value is the index, so the names must keep the order of Icon's values, and a new
    // value needs its name here.
    static constexpr std::array<std::string_view, 6> names = {"GoldCoin",   "Gem",  "LuckyTicket",
                                                              "ElixirDrop", "Star", "Lock"};
    return IconTexture(names[static_cast<std::size_t>(icon)]);
}

TextureRef IconTexture(std::string_view name) {
    // Painted at the first request, then shared.
    static std::map<std::string, TextureRef, std::less<>> painted;
    // The transparent comparison looks up the string_view directly; a std::string key is made only
    // when an icon is stored.
    if (auto it = painted.find(name); it != painted.end()) return it->second;
    for (const icons::IconRecipe& recipe : Catalogue())
        if (recipe.name == name) return painted[std::string(name)] = recipe.paint();
    // A failed name isn't remembered, so each further request for it searches the catalogue and
    // logs again.
    Log::Error("Icons: no icon named \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<IconInfo> IconCatalogue() {
    std::vector<IconInfo> out;
    for (const icons::IconRecipe& recipe : Catalogue())
        out.push_back({recipe.name, recipe.size});
    return out;
}

TextureRef SoftDotTexture() {
    static const TextureRef dot = [] {
        constexpr int n = 32;
        // Every byte starts at 255 and only alpha is rewritten below, so the dot stays white to
        // its edge and takes on a tint cleanly.
        Texture t{"SoftDot", n, n, std::vector<std::uint8_t>(n * n * 4, 255)};
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1, so d is 0 in the middle and 1 on the circle
                // touching the sides; the corners lie beyond 1 and clamp to clear.
                const float d =
                    glm::length(glm::vec2(x + 0.5f, y + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f);
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // Squaring makes the fade softer towards the rim: half way out, a is 0.5 and the
                // stored alpha 64 rather than 128.
                t.pixels[(static_cast<std::size_t>(y) * n + x) * 4 + 3] =
                    static_cast<std::uint8_t>(std::lround(a * a * 255));
            }
        }
        return std::make_shared<const Texture>(std::move(t));
    }();
    return dot;
}

}  // namespace eng
