#pragma once

#include <algorithm>
#include <array>
#include <glm/glm.hpp>

namespace eng::ui {

// An axis-aligned rectangle: x, y is its lower-left corner (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    Rect Intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(Min(), o.Min()), hi = glm::min(Max(), o.Max());
        return MinMax(lo, glm::max(lo, hi));
    }
    bool operator==(const Rect&) const = default;
};

// Alignment of content in a box, rows from the top.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 along x (left to right) and y (bottom to top).
inline glm::vec2 AnchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) / 2.0f, 1.0f - static_cast<float>(i / 3) / 2.0f};
}

// 2D affine transforms as 3x3 matrices (column vectors).
inline glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
inline glm::mat3 RotationScale(float radians, glm::vec2 s) {
    const float c = std::cos(radians), n = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, n * s.x, 0);
    m[1] = glm::vec3(-n * s.y, c * s.y, 0);
    return m;
}
inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

// Corners in the order lower-left, upper-left, upper-right, lower-right.
using Quad = std::array<glm::vec2, 4>;

inline Quad Corners(const glm::mat3& m, const Rect& r) {
    return {Apply(m, r.Min()), Apply(m, {r.x, r.y + r.height}), Apply(m, r.Max()),
            Apply(m, {r.x + r.width, r.y})};
}
inline Rect Bounds(const Quad& q) {
    glm::vec2 lo = q[0], hi = q[0];
    for (const auto& p : q) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}
// Inside a convex quad, whichever way round its corners go.
inline bool Contains(const Quad& q, glm::vec2 p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;  // a flat quad holds nothing
}

}  // namespace eng::ui
