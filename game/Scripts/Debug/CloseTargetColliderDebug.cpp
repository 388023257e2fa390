/*
 * Each frame rebuilds the list of marker lines from the colliders near the object, then matches
 * the drawn line objects to it. The drawn objects are kept and switched on or off rather than
 * created again, so their number follows the largest count shown so far.
 */
#include "game/Scripts/Debug/CloseTargetColliderDebug.h"

#if KELDWYN_DEVELOPMENT

#include <array>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace selvane::keldwyn::core {

namespace {

constexpr int kCircleSegments = 32;

}  // namespace

void CloseTargetColliderDebug::Update() {
    lines.clear();
    if (eng::Physics* physics = GetWorld().Find<eng::Physics>()) {
        const glm::vec3 origin = Owner().Position();
        for (const eng::Collider* collider : physics->OverlapSphere(origin, Radius, layer)) {
            const glm::vec3 target = collider->Owner().Position();
            // Height is dropped so that the ray runs flat at the origin's own height, whatever the
            // height of the collider's object.
            const glm::vec3 level{target.x - origin.x, 0, target.z - origin.z};
            const float distance = glm::length(level);
            // An object at the same spot, or straight above or below, has no level direction;
            // dividing by its distance would give no valid ray.
            if (distance < 0.00001f) continue;
            // The ray ends at the target's centre and may meet another collider on the way, which
            // is then the one marked.
            if (const auto hit = physics->Raycast(origin, level / distance, distance, layer))
                lines.push_back({hit->point, hit->point + glm::vec3(0, LineHeight, 0)});
        }
    }
    // Runs without physics too, so that lines left from an earlier frame get hidden.
    Draw();
}

eng::LineRenderer& CloseTargetColliderDebug::NewLine(float width) {
    eng::Object& o = GetWorld().Create("DebugLine", &Owner());
    auto& line = o.Add<eng::LineRenderer>();
    line.SetWidth(width);
    line.SetColor(LineColor);
    return line;
}

void CloseTargetColliderDebug::Draw() {
    const std::size_t shown = showInView ? lines.size() : 0;
    while (drawnLines.size() < shown)
        drawnLines.emplace_back(&NewLine(0.1f));
    for (std::size_t i = 0; i < drawnLines.size(); ++i) {
        eng::LineRenderer* line = drawnLines[i].Get();
        if (!line) continue;
        line->Owner().SetActive(i < shown);
        if (i < shown) line->positions = {lines[i].from, lines[i].to};
    }
    // Built once, on the first frame in view; later frames only toggle it.
    if (showInView && sphere.empty()) {
        // Three great circles of the probed sphere, in the object's own space.
        for (int axis = 0; axis < 3; ++axis) {
            eng::LineRenderer& circle = NewLine(0.05f);
            circle.useWorldSpace = false;
            circle.loop = true;
            for (int i = 0; i < kCircleSegments; ++i) {
                // Point 8 of 32 is a quarter turn, so the first circle passes through (0, 5, 0)
                // there.
                const float a = 6.2831853f * static_cast<float>(i) / kCircleSegments;
                const float c = Radius * std::cos(a), s = Radius * std::sin(a);
                const std::array<glm::vec3, 3> points = {glm::vec3(c, s, 0), glm::vec3(c, 0, s),
                                                         glm::vec3(0, c, s)};
                circle.positions.push_back(points[static_cast<std::size_t>(axis)]);
            }
            sphere.emplace_back(&circle);
        }
    }
    for (const auto& circle : sphere)
        if (circle) circle->Owner().SetActive(showInView);
}

}  // namespace selvane::keldwyn::core

#endif
