#include "content/templates/Solids.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

namespace content {

const eng::Mesh& Box() {
    static const eng::Mesh m = eng::Mesh::Primitive(eng::PrimitiveType::Cube);
    return m;
}

const eng::Mesh& Ball() {
    static const eng::Mesh m = [] {
        // Three bands, the middle one as wide as the ball: a head is a few pixels across at the
        // battle's zoom, and what sits on its face (eyes, a nose) stays on it.
        const std::vector<glm::vec2> profile{{0, -0.5f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {0, 0.5f}};
        return eng::Mesh::Lathe("Ball", profile, 6);
    }();
    return m;
}

namespace {

// The faces of the box whose outward normal `kept` keeps.
eng::Mesh BoxFaces(const char* name, bool (*kept)(glm::vec3 normal)) {
    eng::Mesh m = Box();
    m.name = name;
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        if (kept(m.normals[m.indices[i]]))
            indices.insert(indices.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    }
    m.indices = std::move(indices);
    return m;
}

}  // namespace

const eng::Mesh& Patch() {
    static const eng::Mesh m = BoxFaces("Patch", [](glm::vec3 n) { return n.z > 0.99f; });
    return m;
}

const eng::Mesh& Sleeve() {
    static const eng::Mesh m = BoxFaces("Sleeve", [](glm::vec3 n) { return std::abs(n.y) < 0.01f; });
    return m;
}

const eng::Mesh& Rod() {
    static const eng::Mesh m = [] {
        const std::vector<glm::vec2> profile{{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}};
        return eng::Mesh::Lathe("Rod", profile, 6);
    }();
    return m;
}

const eng::Mesh& Cone() {
    static const eng::Mesh m = [] {
        const std::vector<glm::vec2> profile{{0, 0}, {0.5f, 0}, {0, 1}};
        return eng::Mesh::Lathe("Cone", profile, 6);
    }();
    return m;
}

const eng::Mesh& Spike() {
    static const eng::Mesh m = [] {
        const std::vector<glm::vec2> profile{{0.5f, 0}, {0, 1}};
        return eng::Mesh::Lathe("Spike", profile, 6);
    }();
    return m;
}

const eng::Mesh& Tube() {
    static const eng::Mesh m = [] {
        const std::vector<glm::vec2> profile{{0.5f, -1}, {0.5f, 1}};
        return eng::Mesh::Lathe("Tube", profile, 6);
    }();
    return m;
}

const eng::Mesh& Stick() {
    static const eng::Mesh m = [] {
        const std::vector<glm::vec2> profile{{0.5f, -1}, {0.5f, 1}};
        return eng::Mesh::Lathe("Stick", profile, 4);
    }();
    return m;
}

const eng::Mesh& CoarseOf(const eng::Mesh& solid) {
    const auto lathe = [](const char* name, std::vector<glm::vec2> profile, int sides) {
        return eng::Mesh::Lathe(name, profile, sides);
    };
    // A ball of three bands as the round one, on five sides: a head keeps its round top.
    static const eng::Mesh ball =
        lathe("CoarseBall", {{0, -0.5f}, {0.5f, -0.2f}, {0.45f, 0.25f}, {0, 0.5f}}, 5);
    static const eng::Mesh rod = lathe("CoarseRod", {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 5);
    static const eng::Mesh cone = lathe("CoarseCone", {{0, 0}, {0.5f, 0}, {0, 1}}, 4);
    static const eng::Mesh spike = lathe("CoarseSpike", {{0.5f, 0}, {0, 1}}, 3);
    static const eng::Mesh tube = lathe("CoarseTube", {{0.5f, -1}, {0.5f, 1}}, 5);
    static const eng::Mesh stick = lathe("CoarseStick", {{0.5f, -1}, {0.5f, 1}}, 3);
    if (&solid == &Ball()) return ball;
    if (&solid == &Rod()) return rod;
    if (&solid == &Cone()) return cone;
    if (&solid == &Spike()) return spike;
    if (&solid == &Tube()) return tube;
    if (&solid == &Stick()) return stick;
    return solid;
}

const eng::Mesh& Disc() {
    static const eng::Mesh m = [] {
        const std::vector<glm::vec2> profile{{0, -1}, {0.5f, 0}, {0, 1}};
        return eng::Mesh::Lathe("Disc", profile, 6);
    }();
    return m;
}

glm::quat Turn(glm::vec3 axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

void Shape::Add(const eng::Mesh& solid, glm::vec3 at, glm::vec3 size, glm::vec4 colour, glm::quat turn) {
    mesh.Append(coarse ? CoarseOf(solid) : solid,
                glm::translate(glm::mat4(1), at) * glm::mat4_cast(turn) * glm::scale(glm::mat4(1), size),
                colour);
}

void Shape::Pair(const eng::Mesh& solid, glm::vec3 at, glm::vec3 size, glm::vec4 colour, glm::quat turn) {
    Add(solid, at, size, colour, turn);
    // Mirrored across x: the turn's axis flips its y and z parts.
    Add(solid, {-at.x, at.y, at.z}, size, colour, glm::quat(turn.w, turn.x, -turn.y, -turn.z));
}

eng::MeshRef Shape::Done(std::string name, Facing facing) {
    if (facing == Facing::Upright) {
        // Faces within a few degrees of straight down: a model that leans no more than a stride's
        // lean never turns them towards a camera above it.
        std::vector<std::uint32_t> kept;
        kept.reserve(mesh.indices.size());
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                            c = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 n = glm::cross(b - a, c - a);
            if (n.y > -0.995f * glm::length(n))
                kept.insert(kept.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
        }
        mesh.indices = std::move(kept);
    }
    eng::Mesh out = mesh.Faceted();
    out.name = coarse ? "Coarse" + name : std::move(name);
    return std::make_shared<const eng::Mesh>(std::move(out));
}

}  // namespace content
