/*
 * Manages the materials of drawn components and the points of lines and trails. One pointer holds
 * either the shared material or the renderer's own, and the instanced flag tells which.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

void Renderer::SetSharedMaterial(MaterialRef material) {
    sharedMaterial = std::move(material);
    instanced = false;
}

// Copies before the first change, so other users of the shared material are unaffected; without a
// material it starts from a default one.
eng::Material& Renderer::Material() {
    if (!instanced) {
        sharedMaterial = sharedMaterial ? std::make_shared<eng::Material>(*sharedMaterial)
                                        : std::make_shared<eng::Material>();
        sharedMaterial->SetName(sharedMaterial->Name() + " (Instance)");
        instanced = true;
    }
    return *sharedMaterial;
}

void Renderer::SetMaterial(MaterialRef material) {
    sharedMaterial = material ? std::move(material) : std::make_shared<eng::Material>();
    // Marks it as owned, so Material() returns this very object and edits reach whoever else holds
    // it.
    instanced = true;
}

MeshRenderer::MeshRenderer(MeshRef mesh, MaterialRef material) : mesh(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<std::size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[static_cast<std::size_t>(index)] : glm::vec3(0);
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    for (const glm::vec3& p : positions)
        out.push_back(Owner().TransformPoint(p));
    return out;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Without this, the trail would stretch from where the object was when last disabled.
    points.clear();
}

void TrailRenderer::LateUpdate() {
    Record(GetWorld().GetTime().time);
}

void TrailRenderer::Record(double now) {
    // Expiry comes before the emitting check, so a trail that stopped recording still shrinks
    // away.
    std::erase_if(points, [&](const Point& p) { return now - p.time > time; });
    if (!emitting) return;
    const glm::vec3 here = Owner().Position();
    if (points.empty() || glm::distance(points.back().position, here) >= minVertexDistance) {
        points.push_back({here, now});
    }
}

glm::vec3 TrailRenderer::HeadPosition() const {
    return Owner().Position();
}

}  // namespace eng
