#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLists.h"

namespace eng {

// What every drawn component has: a material, shared with others until this renderer asks
// for its own copy. While active it is on its world's RenderLists; a subclass that overrides
// OnEnable or OnDisable calls this class's too.
class Renderer : public Component {
public:
    void OnEnable() override { RenderLists::Join(*this); }
    void OnDisable() override { RenderLists::Leave(*this); }

    // The material as shared with every renderer that uses it; changing it changes them all.
    const MaterialRef& SharedMaterial() const { return sharedMaterial; }
    // Replaces the shared material and drops this renderer's own copy.
    void SetSharedMaterial(MaterialRef material);
    // This renderer's own copy of the shared material, made the first time it is asked for.
    eng::Material& Material();
    // Uses this material as this renderer's own, without copying it.
    void SetMaterial(MaterialRef material);
    bool HasMaterialInstance() const { return instanced; }
    // What the window draws with: the own copy if there is one, else the shared material.
    const eng::Material* DrawnMaterial() const { return sharedMaterial.get(); }

private:
    MaterialRef sharedMaterial;
    bool instanced = false;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshRef mesh, MaterialRef material = nullptr);

    void SetMesh(MeshRef m) { mesh = std::move(m); }
    void SetMesh(Mesh m) { mesh = std::make_shared<const Mesh>(std::move(m)); }
    void SetMesh(PrimitiveType type) { mesh = Mesh::Shared(type); }
    const MeshRef& GetMesh() const { return mesh; }

    // A coarser look of the same thing, drawn instead of the mesh while the mesh's bounding sphere
    // is less than `belowPixels` across on screen: a model too small to show its details is drawn
    // with fewer triangles, and a large window or a close view still gets the whole mesh. Null
    // (the default) always draws the mesh.
    void SetCoarseMesh(MeshRef coarse, float belowPixels) {
        coarseMesh = std::move(coarse);
        coarseBelowPixels = belowPixels;
    }
    const MeshRef& GetCoarseMesh() const { return coarseMesh; }
    float CoarseBelowPixels() const { return coarseBelowPixels; }

private:
    MeshRef mesh;
    MeshRef coarseMesh;
    float coarseBelowPixels = 0;
};

// A polyline drawn as a camera-facing ribbon.
class LineRenderer : public Renderer {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;  // else the points are in the object's local space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1};
    glm::vec4 endColor{1};
    // Above 0 (and without a texture): the line glows, a halo of about twice this many widths on
    // each side of its solid core.
    float glow = 0;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::span<const glm::vec3> points) { positions.assign(points.begin(), points.end()); }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(const glm::vec4& c) { startColor = endColor = c; }
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;
};

// Records the object's path in game time while emitting; points fade out after `time` seconds.
class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        double time;
    };

    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1};
    glm::vec4 endColor{1, 1, 1, 0};
    bool emitting = true;

    void OnEnable() override;
    void LateUpdate() override;
    void Clear() { points.clear(); }
    const std::vector<Point>& Points() const { return points; }
    int PositionCount() const { return static_cast<int>(points.size()); }
    // The newest point follows the object even between recorded points.
    glm::vec3 HeadPosition() const;

private:
    void Record(double now);
    std::vector<Point> points;
};

}  // namespace eng
