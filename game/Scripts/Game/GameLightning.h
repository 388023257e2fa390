#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace selvane::keldwyn::core {

// A procedural bolt between two transforms, redrawn with a new random shape every
// `updateDuration` until `duration` has passed or either end is gone. A visual only.
class GameLightning : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> hitEffect;  // optional, kept at the bolt's end
    float duration = 0.5f;
    int generations = 6;
    float updateDuration = 0.05f;
    float chaosFactor = 0.15f;
    eng::Ref<eng::Object> StartTarget;
    eng::Ref<eng::Object> EndTarget;

    const glm::vec4& Color() const { return color; }
    // Gives the line its own copy of the material with this emission colour.
    void SetColor(const glm::vec4& value);

    void Awake() override;
    void Update() override;

    // Midpoint displacement from a to b; the last 2^n segments (from StartIndex()) are the bolt.
    void GenerateBolt(const glm::vec3& a, const glm::vec3& b, int n);
    const std::vector<std::pair<glm::vec3, glm::vec3>>& Segments() const { return segments; }
    int StartIndex() const { return startIndex; }
    // A random vector perpendicular to the segment, of length (r1 + 0.1) x offset.
    glm::vec3 RandomOffset(const glm::vec3& s, const glm::vec3& e, float offset);

private:
    void Redraw();
    void HandOver();

    glm::vec4 color{1.0f};
    eng::Random randomGenerator;
    eng::Ref<eng::LineRenderer> lineRenderer;
    std::vector<std::pair<glm::vec3, glm::vec3>> segments;
    int startIndex = 0;
    float timer = 0;
    float updateTimer = 0;
};

}  // namespace selvane::keldwyn::core
