/*
 * Rebuilds a flat polygon or ring every frame from the current settings, then compares it with the
 * mesh to decide whether the costly updates are needed. The point and triangle lists are working
 * copies: the Draw methods fill them, and Update copies them into the mesh shared with the
 * renderer.
 */
#include "game/Scripts/Utils/PolygonGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace selvane::keldwyn::core {

std::vector<glm::vec3> PolygonGenerator::GetCircumferencePoints(int sides, float radius) {
    std::vector<glm::vec3> points;
    if (sides <= 0) return points;
    points.reserve(static_cast<std::size_t>(sides));
    // The step is a full turn divided by the sides: 4 sides of radius 2 start at (2, 0), then (0,
    // 2), and the first point is not repeated at the end.
    const float step = 1.0f / static_cast<float>(sides) * 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < sides; ++i) {
        const float angle = step * static_cast<float>(i);
        points.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
    }
    return points;
}

void PolygonGenerator::DrawFilled(int sides, float radius) {
    polygonPoints = GetCircumferencePoints(sides, radius);
    polygonTriangles.clear();
    const int count = static_cast<int>(polygonPoints.size());
    // A fan around point 0: 5 sides give (0, 2, 1), (0, 3, 2) and (0, 4, 3). Fewer than 3 points
    // give no triangle.
    for (int k = 2; k < count; ++k) {
        polygonTriangles.insert(polygonTriangles.end(), {0, k, k - 1});
    }
}

void PolygonGenerator::DrawHollow(int sides, float outerRadius, float innerRadius) {
    polygonPoints = GetCircumferencePoints(sides, outerRadius);
    const std::vector<glm::vec3> inner = GetCircumferencePoints(sides, innerRadius);
    polygonPoints.insert(polygonPoints.end(), inner.begin(), inner.end());
    polygonTriangles.clear();
    // Outer points fill 0 to h - 1 and inner points h to 2h - 1. With no sides h is 0 and the
    // loop, with its remainders by h, never runs.
    const int h = static_cast<int>(polygonPoints.size()) / 2;
    for (int i = 0; i < h; ++i) {
        // Each pass adds one triangle on either side of spoke i: with h = 4 and i = 0 they are (0,
        // 4, 1) and (0, 7, 4). Neighbouring passes complete each other's quads, and all triangles
        // wind the same way as in the filled fan.
        polygonTriangles.insert(polygonTriangles.end(), {i, h + i, (i + 1) % h});
        // Adding h before the remainder keeps i = 0 from giving a negative index.
        polygonTriangles.insert(polygonTriangles.end(), {i, h + (h + i - 1) % h, h + i});
    }
}

void PolygonGenerator::Start() {
    mesh = std::make_shared<eng::Mesh>();
    mesh->name = Owner().Name();
    if (auto* renderer = Get<eng::MeshRenderer>()) renderer->SetMesh(eng::MeshRef(mesh));
}

void PolygonGenerator::Update() {
    if (isFilled) {
        DrawFilled(polygonSides, polygonRadius);
    } else {
        DrawHollow(polygonSides, polygonRadius, centerRadius);
    }
    if (!mesh) return;
    // Must be compared before the assignments below, which make the mesh equal to the working
    // lists.
    const bool changed = mesh->vertices != polygonPoints ||
                         !std::equal(mesh->indices.begin(), mesh->indices.end(), polygonTriangles.begin(),
                                     polygonTriangles.end(), [](std::uint32_t a, int b) {
                                         return a == static_cast<std::uint32_t>(b);
                                     });
    // The renderer's copy is made again only when the polygon changed (a ring opened with other radii).
    if (changed) mesh->MarkChanged();
    mesh->vertices = polygonPoints;
    mesh->indices.assign(polygonTriangles.begin(), polygonTriangles.end());
    // The collider's shape is rebuilt only when the polygon changed.
    if (auto* collider = Get<eng::MeshCollider>(); collider && (changed || collider->Vertices().empty()))
        collider->SetMesh(mesh->vertices, mesh->indices);
}

}  // namespace selvane::keldwyn::core
