/*
 * Builds icons out of signed distances: the shape functions say how far a point lies from an edge,
 * and Painter turns those distances into pixel coverage and blends its layers in the order they
 * were added. Distances are in icon units, so a shape doesn't depend on the pixel size.
 * Subtracting a number from a distance grows the shape and adding one shrinks it.
 */
#include "engine/render/IconPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace eng::icons {

float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    // `half` includes the rounding. With half.x 0.44 and r 0.06, a point 0.5 right of the centre
    // has q.x 0.12, and 0.12 - 0.06 leaves the true distance 0.06.
    const glm::vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Needs at least one point. Distances stay squared until the return, which saves a root per
    // edge.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge that a horizontal line from p crosses on one side flips the sign, so an odd
        // count means inside. Either winding works, and so do concave outlines such as stars.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping keeps the nearest point between the ends, which rounds the caps; a and b must
    // differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, the top since y points down, and steps by 36 degrees.
        const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        v.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return v;
}

glm::vec4 Rgb(int hex, float a) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, a};
}

void Painter::Layer(Shape shape, Fill fill) {
    layers.push_back({std::move(shape), std::move(fill)});
}

void Painter::Layer(Shape shape, glm::vec4 color) {
    Layer(std::move(shape), [color](glm::vec2) { return color; });
}

TextureRef Painter::Paint(std::string name, int size) const {
    Texture t{std::move(name), size, size,
              std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const float scale = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale);
            glm::vec4 out(0);  // premultiplied while compositing
            for (const auto& l : layers) {
                // Fades the edge over one pixel: a centre right on the edge gets 0.5, half a pixel
                // inside 1, half a pixel outside 0.
                const float coverage = std::clamp(0.5f - l.shape(p) * scale, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                const glm::vec4 c = l.fill(p);
                const float a = c.a * coverage;
                out = glm::vec4(glm::vec3(c) * a, a) + out * (1 - a);
            }
            const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            // The texture stores straight alpha, so the premultiplied colour is divided back; an
            // untouched pixel has no alpha to divide by.
            const glm::vec3 rgb = out.a > 0 ? glm::vec3(out) / out.a : glm::vec3(0);
            for (int k = 0; k < 3; ++k)
                t.pixels[i + k] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255));
            t.pixels[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(out.a, 0.0f, 1.0f) * 255));
        }
    }
    return std::make_shared<const Texture>(std::move(t));
}

Painter::Fill Gradient(glm::vec4 light, glm::vec4 dark, float top, float bottom) {
    return [=](glm::vec2 p) {
        // `top` and `bottom` must differ; beyond them the end colours continue.
        return glm::mix(light, dark, std::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f));
    };
}

void Shadow(Painter& p, Painter::Shape shape) {
    // Sampling higher up moves the shape down. Add the shadow before the icon's own layers, or it
    // covers them.
    p.Layer([shape](glm::vec2 q) { return shape(q - glm::vec2(0, 0.025f)) - 0.012f; },
            glm::vec4(0, 0, 0, 0.35f));
}

}  // namespace eng::icons
