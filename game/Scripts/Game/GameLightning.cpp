/*
 * Draws a jagged bolt that follows two moving targets. Update calls Redraw at intervals; it builds
 * the segments from the targets' current positions, then HandOver gives the last generation to the
 * line renderer and empties the list. While building, `segments` holds the generations one after
 * another and `startIndex` marks where the newest begins. GenerateBolt therefore needs an empty
 * list and a zero index at its start.
 */
#include "game/Scripts/Game/GameLightning.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace selvane::keldwyn::core {

namespace {

// Uniform in [0, 1), from 24 random bits.
float Random01(eng::Random& random) {
    // A float holds whole numbers up to 2^24 exactly, so the quotient cannot round up to 1.
    return static_cast<float>(random.Range(0, 1 << 24)) / static_cast<float>(1 << 24);
}

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void GameLightning::SetColor(const glm::vec4& value) {
    color = value;
    if (auto* line = lineRenderer.Get()) {
        // The line gets a copy because writing the colour to the shared material would change its
        // other users too. Before Awake has found the line, just the colour value is stored.
        auto copy = std::make_shared<eng::Material>(line->SharedMaterial() ? *line->SharedMaterial()
                                                                           : eng::Material("Lightning"));
        copy->SetColor(eng::props::kEmissionColor, value);
        line->SetMaterial(std::move(copy));
    }
}

void GameLightning::Awake() {
    lineRenderer = Get<eng::LineRenderer>();
    if (auto* line = lineRenderer.Get()) line->SetPositionCount(0);
}

void GameLightning::Update() {
    const float dt = GetWorld().DeltaTime();
    if (timer < duration && StartTarget && EndTarget) {
        // The wait starts at zero, so the first frame already draws a bolt.
        if (updateTimer <= 0) Redraw();
        updateTimer -= dt;
    } else {
        GetWorld().Destroy(Owner());
    }
    timer += dt;
}

void GameLightning::Redraw() {
    const glm::vec3 start = StartTarget->Position();
    const glm::vec3 end = EndTarget->Position();
    if (auto* effect = hitEffect.Get()) effect->Owner().SetPosition(end);
    startIndex = 0;
    GenerateBolt(start, end, generations);
    HandOver();
    // The overshoot of the wait carries over: updateTimer is <= 0 here.
    updateTimer = updateDuration + updateTimer;
}

void GameLightning::GenerateBolt(const glm::vec3& a, const glm::vec3& b, int n) {
    // With n = 2 the list grows from 1 to 3 to 7 segments and startIndex ends at 3, leaving the
    // last 4 as the bolt.
    segments.emplace_back(a, b);
    if (n <= 0) return;
    float offset = glm::length(b - a) * chaosFactor;
    for (int generation = 0; generation < n; ++generation) {
        const int first = startIndex;
        startIndex = static_cast<int>(segments.size());
        for (int i = first; i < startIndex; ++i) {
            // Copied, not referenced: the emplace_back calls below may reallocate the list.
            const auto [s, e] = segments[static_cast<std::size_t>(i)];
            const glm::vec3 m = (s + e) * 0.5f + RandomOffset(s, e, offset);
            segments.emplace_back(s, m);
            segments.emplace_back(m, e);
        }
        // Segments roughly halve in length with each generation, so the displacement halves with
        // them.
        offset *= 0.5f;
    }
}

glm::vec3 GameLightning::RandomOffset(const glm::vec3& s, const glm::vec3& e, float offset) {
    const glm::vec3 d = NormalizedOrZero(e - s);
    glm::vec3 p;
    if (d == glm::vec3(0.0f)) {
        p = glm::vec3(1, 0, 0);
    } else {
        const float x = std::abs(d.x), y = std::abs(d.y), z = std::abs(d.z);
        // Two components are set to 1 and the third is solved to make the dot product with d zero.
        // For d = (0.6, 0.8, 0) the second branch gives (1, -0.75, 1), and 0.6 - 0.6 + 0 = 0. The
        // component divided by is nonzero in each branch.
        if (x >= y && y >= z) {
            p = glm::vec3(-(d.y + d.z) / d.x, 1, 1);
        } else if (y >= z) {
            p = glm::vec3(1, -(d.x + d.z) / d.y, 1);
        } else {
            p = glm::vec3(1, 1, -(d.x + d.y) / d.z);
        }
    }
    p = NormalizedOrZero(p);
    const float r1 = Random01(randomGenerator);
    const float r2 = Random01(randomGenerator);
    // Turning p about d keeps it perpendicular while the side it points to is random. A
    // zero-length segment has no axis, so p stays as it is.
    const glm::vec3 rotated = d == glm::vec3(0.0f) ? p : glm::angleAxis(glm::radians(r2 * 360.0f), d) * p;
    return rotated * (r1 + 0.1f) * offset;
}

void GameLightning::HandOver() {
    if (auto* line = lineRenderer.Get()) {
        const std::size_t first = static_cast<std::size_t>(startIndex);
        std::vector<glm::vec3> points;
        points.reserve(segments.size() - first + 1);
        // Neighbouring segments share an end, so the first start plus each end is enough: 64
        // segments make 65 points.
        points.push_back(segments[first].first);
        for (std::size_t i = first; i < segments.size(); ++i)
            points.push_back(segments[i].second);
        line->SetPositions(points);
    }
    segments.clear();
}

}  // namespace selvane::keldwyn::core
