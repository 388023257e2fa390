#pragma once

// The drawing kit of the icons: shapes as signed distances in icon units (the icon spans 0..1, y
// down; negative inside) and a painter that fills them layer by layer. Only the icon sources use it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace eng::icons {

constexpr int kIconSize = 128;

// Signed distances in icon units (the icon spans 0..1, y down); negative inside.
inline float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

inline float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

inline std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        v.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return v;
}

inline glm::vec4 Rgb(int hex, float a = 1) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, a};
}

// Layers painted back to front, each a shape and the colour it fills with.
class Painter {
public:
    using Shape = std::function<float(glm::vec2)>;
    using Fill = std::function<glm::vec4(glm::vec2)>;

    void Layer(Shape shape, Fill fill) { layers.push_back({std::move(shape), std::move(fill)}); }
    void Layer(Shape shape, glm::vec4 color) {
        Layer(std::move(shape), [color](glm::vec2) { return color; });
    }

    // The layers painted into a square texture of `size` pixels.
    TextureRef Paint(std::string name, int size = kIconSize) const {
        const float n = static_cast<float>(size);
        Texture t{std::move(name), size, size,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const glm::vec2 p((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
                glm::vec4 out(0);  // premultiplied while compositing
                for (const auto& l : layers) {
                    const float coverage = std::clamp(0.5f - l.shape(p) * n, 0.0f, 1.0f);
                    if (coverage <= 0) continue;
                    const glm::vec4 c = l.fill(p);
                    const float a = c.a * coverage;
                    out = glm::vec4(glm::vec3(c) * a, a) + out * (1 - a);
                }
                const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
                const glm::vec3 rgb = out.a > 0 ? glm::vec3(out) / out.a : glm::vec3(0);
                for (int k = 0; k < 3; ++k)
                    t.pixels[i + k] =
                        static_cast<std::uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
                t.pixels[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(out.a, 0.0f, 1.0f) * 255));
            }
        }
        return std::make_shared<const Texture>(std::move(t));
    }

private:
    struct Entry {
        Shape shape;
        Fill fill;
    };
    std::vector<Entry> layers;
};

// A vertical light-to-dark gradient between two colours over [top, bottom].
inline Painter::Fill Gradient(glm::vec4 light, glm::vec4 dark, float top, float bottom) {
    return [=](glm::vec2 p) {
        return glm::mix(light, dark, std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f));
    };
}

// The soft shadow every icon sits on, so icons read on light and dark backgrounds alike.
inline void Shadow(Painter& p, Painter::Shape shape) {
    p.Layer([shape](glm::vec2 q) { return shape(q - glm::vec2(0, 0.025f)) - 0.012f; },
            glm::vec4(0, 0, 0, 0.35f));
}

// A capsule around the segment from a to b.
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// A ring of half thickness `half` around the circle of radius r.
inline float Ring(glm::vec2 p, glm::vec2 c, float r, float half) {
    return std::abs(Circle(p, c, r)) - half;
}

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
inline float Cut(float a, float b) {
    return std::max(a, -b);
}

// `p` turned about `c` by `degrees` (clockwise on screen, y being down).
inline glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 d = p - c;
    return c + glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

// An icon of the catalogue: its name, its size in pixels and how it is painted.
struct IconRecipe {
    const char* name;
    int size;
    TextureRef (*paint)();
};

// The catalogue's parts, one per source file.
std::vector<IconRecipe> CurrencyAndMarkIcons();
std::vector<IconRecipe> MenuIcons();
std::vector<IconRecipe> UnitIcons();
std::vector<IconRecipe> SettingsIcons();

}  // namespace eng::icons
