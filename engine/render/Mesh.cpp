/*
 * Builds triangle meshes in code and reworks them: cubes, planes and solids of revolution become
 * vertex and index arrays that can be joined, smoothed or split into flat faces. Round shapes pass
 * a (radius, y) profile through Revolve, which fills positions, uvs and indices but no normals;
 * its callers add those. Triangles wind counter-clockwise seen from outside, and normals taken
 * from cross products depend on it.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <initializer_list>

namespace eng {

namespace {

constexpr int kSegments = 24;
constexpr int kRings = 12;

void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

Mesh Cube() {
    Mesh m;
    m.name = "Cube";
    const std::array<glm::vec3, 6> normals = {glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                              glm::vec3(0, -1, 0), glm::vec3(0, 0, 1),  glm::vec3(0, 0, -1)};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face, so that the winding is counter-clockwise seen from outside.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(n.y, 0, 0) * -1.0f : glm::vec3(-n.z, 0, n.x);
        // For perpendicular unit vectors u x (n x u) is n, so corners going from u towards v wind
        // outwards: n = (1, 0, 0) gives u = (0, 0, 1) and v = (0, -1, 0). The y faces need their
        // own u, as (-n.z, 0, n.x) would be zero.
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        const std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                  glm::vec2(-1, 1)};
        for (const glm::vec2& c : corners) {
            m.vertices.push_back(0.5f * (n + c.x * u + c.y * v));
            m.normals.push_back(n);
            m.uv.push_back((c + 1.0f) * 0.5f);
        }
        AddQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

// A surface of revolution around y from a profile of (radius, y) points, bottom to top.
Mesh Revolve(std::string name, std::span<const glm::vec2> profile, int sides) {
    Mesh m;
    m.name = std::move(name);
    const auto rows = static_cast<std::uint32_t>(profile.size());
    // One row spans no quad and fewer than three sides enclose nothing, so the mesh stays empty.
    // This also keeps the divisors below above zero.
    if (rows < 2 || sides < 3) return m;
    for (std::uint32_t r = 0; r < rows; ++r) {
        // The first column is repeated at s == sides, in the same place but with u = 1, so the
        // texture does not run backwards across the last face.
        for (int s = 0; s <= sides; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
            m.vertices.emplace_back(profile[r].x * std::cos(a), profile[r].y, profile[r].x * std::sin(a));
            m.uv.emplace_back(static_cast<float>(s) / static_cast<float>(sides),
                              static_cast<float>(r) / static_cast<float>(rows - 1));
        }
    }
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t r = 0; r + 1 < rows; ++r) {
        for (std::uint32_t s = 0; s + 1 < stride; ++s) {
            // With 24 sides the stride is 25, so r = 1, s = 0 gives the quad 25, 50, 51, 26. This
            // order faces away from the axis only while the profile runs bottom to top.
            const std::uint32_t a = r * stride + s;
            AddQuad(m, a, a + stride, a + stride + 1, a + 1);
        }
    }
    return m;
}

// Closes an end with vertices of its own, since the rim needs a normal along y beside the side's
// outward one. The vertices already in m must have their normals by now.
void AddCap(Mesh& m, float y, float radius, bool up) {
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0, up ? 1 : -1, 0);
    m.vertices.emplace_back(0, y, 0);
    m.normals.push_back(n);
    m.uv.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= kSegments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        m.vertices.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
        m.normals.push_back(n);
        m.uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
    }
    for (std::uint32_t s = 0; s < kSegments; ++s) {
        // Rim point s is center + 1 + s. The angle runs from +x to +z, clockwise seen from above,
        // so the upper cap takes the rim in reverse.
        if (up) {
            m.indices.insert(m.indices.end(), {center, center + s + 2, center + s + 1});
        } else {
            m.indices.insert(m.indices.end(), {center, center + s + 1, center + s + 2});
        }
    }
}

// Both halves run bottom to top, as Revolve needs: the lower from pole to equator, the upper from
// equator to pole. Six steps of 15 degrees give seven points.
std::vector<glm::vec2> Hemisphere(float radius, float centerY, bool top) {
    std::vector<glm::vec2> out;
    for (int r = 0; r <= kRings / 2; ++r) {
        const float phi = glm::half_pi<float>() * static_cast<float>(r) / (kRings / 2);
        const float rad = top ? radius * std::cos(phi) : radius * std::sin(phi);
        const float y = top ? centerY + radius * std::sin(phi) : centerY - radius * std::cos(phi);
        out.emplace_back(rad, y);
    }
    return out;
}

}  // namespace

bool Mesh::IsValid() const {
    if (vertices.empty() || indices.size() % 3 != 0) return false;
    const auto sized = [&](std::size_t n) { return n == 0 || n == vertices.size(); };
    if (!sized(normals.size()) || !sized(uv.size()) || !sized(colors.size())) return false;
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return false;
    return true;
}

// Sums raw cross products, whose length is twice the triangle's area, so larger faces weigh more.
// Blending goes by index, not position: vertices duplicated at one point each see only their own
// triangles.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle with area uses sums to zero and gets +y instead of a division
        // by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
}

Bounds Mesh::GetBounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices.front(), vertices.front()};
    for (const glm::vec3& v : vertices) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    return b;
}

Mesh Mesh::Primitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere: {
            std::vector<glm::vec2> profile = Hemisphere(0.5f, 0, false);
            auto top = Hemisphere(0.5f, 0, true);
            // Both halves contain the equator, so one copy is skipped: 7 + 6 = 13 rows, without a
            // ring of empty quads.
            profile.insert(profile.end(), top.begin() + 1, top.end());
            Mesh m = Revolve("Sphere", profile, kSegments);
            m.RecalculateNormals();
            return m;
        }
        case PrimitiveType::Capsule: {
            std::vector<glm::vec2> profile = Hemisphere(0.5f, -0.5f, false);
            auto top = Hemisphere(0.5f, 0.5f, true);
            // Here both equators stay, at y = -0.5 and y = 0.5: the quads between them form the
            // straight wall.
            profile.insert(profile.end(), top.begin(), top.end());
            Mesh m = Revolve("Capsule", profile, kSegments);
            m.RecalculateNormals();
            return m;
        }
        case PrimitiveType::Cylinder: {
            const std::vector<glm::vec2> side = {{0.5f, -1.0f}, {0.5f, 1.0f}};
            Mesh m = Revolve("Cylinder", side, kSegments);
            // Runs before the caps are added, while the mesh holds only side vertices; AddCap
            // appends its own normals.
            for (const glm::vec3& v : m.vertices)
                m.normals.push_back(glm::normalize(glm::vec3(v.x, 0, v.z)));
            AddCap(m, 1.0f, 0.5f, true);
            AddCap(m, -1.0f, 0.5f, false);
            return m;
        }
        case PrimitiveType::Cone: {
            const std::vector<glm::vec2> side = {{0.5f, 0.0f}, {0.0f, 1.0f}};
            Mesh m = Revolve("Cone", side, kSegments);
            // The slanted side's normal leans up by the cone's half angle.
            for (const glm::vec3& v : m.vertices) {
                // The tip's vertices lie on the axis, where normalizing a zero vector would give
                // NaN; their normal ends up straight up.
                const glm::vec3 radial = glm::length(glm::vec2(v.x, v.z)) > 1e-6f
                                             ? glm::normalize(glm::vec3(v.x, 0, v.z))
                                             : glm::vec3(0);
                // From base to tip the side moves by (-0.5, 1) in (radius, y), and (1, 0.5) is
                // perpendicular to it: -0.5 + 0.5 = 0. Another profile needs another upward part.
                m.normals.push_back(glm::normalize(radial + glm::vec3(0, 0.5f, 0)));
            }
            AddCap(m, 0.0f, 0.5f, false);
            return m;
        }
        case PrimitiveType::Plane: {
            Mesh m;
            m.name = "Plane";
            m.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
            m.normals.assign(4, glm::vec3(0, 1, 0));
            m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            m.indices = {0, 2, 1, 0, 3, 2};
            return m;
        }
    }
    return Cube();
}

Mesh Mesh::Lathe(std::string name, std::span<const glm::vec2> profile, int sides) {
    Mesh m = Revolve(std::move(name), profile, sides);
    // Rings on the axis leave triangles of no area; drop them so the faceted look has no slivers.
    std::vector<std::uint32_t> kept;
    kept.reserve(m.indices.size());
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                        c = m.vertices[m.indices[i + 2]];
        if (glm::length(glm::cross(b - a, c - a)) > 1e-9f)
            kept.insert(kept.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    }
    m.indices = std::move(kept);
    m.RecalculateNormals();
    return m;
}

// Expects a valid part other than this mesh, since its arrays are read while these grow.
void Mesh::Append(const Mesh& part, const glm::mat4& transform, glm::vec4 colour) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // Colours stay one per vertex or none at all: what came before without them turns white.
    const bool withColours = !colors.empty() || colour != glm::vec4(1) || !part.colors.empty();
    if (withColours) colors.resize(base, glm::vec4(1));
    // An empty mesh passes as well (0 == 0), so the first part can bring normals and uvs in. A
    // later part without them clears that array for the whole mesh.
    const bool withNormals = !part.normals.empty() && (normals.size() == base);
    const bool withUv = !part.uv.empty() && uv.size() == base;
    // The inverse transpose keeps normals perpendicular under uneven scaling: with x doubled, (1,
    // 1, 0) becomes (0.5, 1, 0) before normalizing. The transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < part.vertices.size(); ++i) {
        vertices.push_back(glm::vec3(transform * glm::vec4(part.vertices[i], 1)));
        if (withNormals) normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
        if (withUv) uv.push_back(part.uv[i]);
        if (withColours) colors.push_back(colour * (part.colors.empty() ? glm::vec4(1) : part.colors[i]));
    }
    // Arrays the part could not fill are dropped rather than left short.
    if (!withNormals) normals.clear();
    if (!withUv) uv.clear();
    // A mirroring transform turns the winding inside out; swap it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const std::uint32_t a = base + part.indices[i], b = base + part.indices[i + 1],
                            c = base + part.indices[i + 2];
        indices.insert(indices.end(), mirrored ? std::initializer_list<std::uint32_t>{a, c, b}
                                               : std::initializer_list<std::uint32_t>{a, b, c});
    }
    MarkChanged();
}

// Each kept triangle emits three new vertices, so a cube's 12 triangles give 36 and the indices
// simply count up. Triangles with an index out of range or no area are left out.
Mesh Mesh::Faceted() const {
    Mesh out;
    out.name = name;
    const bool withUv = uv.size() == vertices.size() && !uv.empty();
    const bool withColours = colors.size() == vertices.size() && !colors.empty();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::array<std::uint32_t, 3> corner = {indices[i], indices[i + 1], indices[i + 2]};
        if (corner[0] >= vertices.size() || corner[1] >= vertices.size() || corner[2] >= vertices.size())
            continue;
        const glm::vec3 a = vertices[corner[0]], b = vertices[corner[1]], c = vertices[corner[2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len <= 1e-12f) continue;
        for (const std::uint32_t k : corner) {
            out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
            out.vertices.push_back(vertices[k]);
            out.normals.push_back(n / len);
            if (withUv) out.uv.push_back(uv[k]);
            if (withColours) out.colors.push_back(colors[k]);
        }
    }
    return out;
}

std::shared_ptr<const Mesh> Mesh::Shared(PrimitiveType type) {
    // All six are built on the first call, and the language runs this initialization once even
    // with several threads. The order must follow PrimitiveType, whose value is the index.
    static const std::array<std::shared_ptr<const Mesh>, 6> shared = {
        std::make_shared<const Mesh>(Primitive(PrimitiveType::Cube)),
        std::make_shared<const Mesh>(Primitive(PrimitiveType::Sphere)),
        std::make_shared<const Mesh>(Primitive(PrimitiveType::Capsule)),
        std::make_shared<const Mesh>(Primitive(PrimitiveType::Cylinder)),
        std::make_shared<const Mesh>(Primitive(PrimitiveType::Plane)),
        std::make_shared<const Mesh>(Primitive(PrimitiveType::Cone)),
    };
    return shared[static_cast<std::size_t>(type)];
}

}  // namespace eng
