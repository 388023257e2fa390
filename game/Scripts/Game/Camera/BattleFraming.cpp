#include "game/Scripts/Game/Camera/BattleFraming.h"

#include <algorithm>
#include <cmath>

namespace selvane::keldwyn::core {

namespace {

// A little ground left around what is framed, in world units.
constexpr float kMargin = 1.5f;

}  // namespace

BattleFrame FrameBattle(const BattleField& field, glm::vec2 screen, ScreenCover cover, float pitchRadians,
                        float maxLensSize) {
    BattleFrame frame;
    frame.target = field.home;
    if (screen.x <= 0 || screen.y <= 0) return frame;
    const float sine = std::max(std::sin(pitchRadians), 0.1f);
    const float cosine = std::cos(pitchRadians);
    const float aspect = screen.x / screen.y;
    // The share of the screen's height left free between the covers; never below a third, so a
    // tiny window still shows the base.
    const float bottom = std::clamp(cover.y / screen.y, 0.0f, 0.6f);
    const float top = std::clamp(cover.x / screen.y, 0.0f, 0.6f);
    const float free = std::max(1 - bottom - top, 1.0f / 3);

    // Screen heights (view units, up the screen) of the base's foot and of the far end, measured
    // from the base's centre. The field ahead runs up the screen when it lies at larger z.
    const bool aheadIsUp = field.farZ >= field.home.z;
    const float near = (field.homeRadius + kMargin) * sine;
    const float roof = field.homeRadius * sine + field.homeHeight * cosine + kMargin;
    const float far = std::abs(field.farZ - field.home.z) * sine + kMargin;
    const float depth = aheadIsUp ? near + std::max(far, roof) : std::max(near, far) + roof;

    // Across: what lies within the field's depth ahead, the base always.
    glm::vec2 span{field.home.x - field.homeRadius, field.home.x + field.homeRadius};
    const float zLow = std::min(field.home.z, field.farZ), zHigh = std::max(field.home.z, field.farZ);
    for (const glm::vec3& p : field.sights)
        if (p.z >= zLow - field.homeRadius && p.z <= zHigh + field.homeRadius)
            span = {std::min(span.x, p.x), std::max(span.y, p.x)};
    const float across = span.y - span.x + 2 * kMargin;
    const float lensForWidth = across / (2 * aspect);
    const float lensForDepth = depth / (2 * free);
    // The base must fit whatever the cap.
    const float lensForBase = (near + roof) / (2 * free);
    frame.lensSize = std::max(std::min(std::max(lensForWidth, lensForDepth), maxLensSize), lensForBase);

    // The free band in view units around the screen's centre.
    const float bandBottom = -frame.lensSize + 2 * frame.lensSize * (1 - free - top);
    const float bandTop = bandBottom + 2 * frame.lensSize * free;
    const float slack = (bandTop - bandBottom) - depth;
    // The base's centre, in view units from the screen's centre: on the near edge of the band, or
    // with the whole field centred in it when it fits.
    const float offset = std::max(slack, 0.0f) / 2;
    const float homeV = aheadIsUp ? bandBottom + near + offset : bandTop - roof - offset;
    frame.target.z = field.home.z - homeV / sine;

    // Across: the centre of what shows ahead within the band, moved toward the base when the view
    // is narrower than that.
    const float halfWidth = frame.lensSize * aspect;
    const float shownFrom = field.home.z + (aheadIsUp ? -1 : 1) * (homeV - bandBottom) / sine;
    const float shownTo = field.home.z + (aheadIsUp ? 1 : -1) * (bandTop - homeV) / sine;
    glm::vec2 shown{field.home.x - field.homeRadius, field.home.x + field.homeRadius};
    for (const glm::vec3& p : field.sights)
        if (p.z >= std::min(shownFrom, shownTo) && p.z <= std::max(shownFrom, shownTo))
            shown = {std::min(shown.x, p.x), std::max(shown.y, p.x)};
    const float reach = std::max(halfWidth - field.homeRadius - kMargin, 0.0f);
    frame.target.x = std::clamp((shown.x + shown.y) / 2, field.home.x - reach, field.home.x + reach);
    frame.target.y = field.home.y;
    return frame;
}

glm::vec2 GroundToScreen(const BattleFrame& frame, glm::vec3 point, glm::vec2 screen, float pitchRadians) {
    const glm::vec3 d = point - frame.target;
    const float up = d.z * std::sin(pitchRadians) + d.y * std::cos(pitchRadians);
    const float pixelsPerUnit = screen.y / (2 * frame.lensSize);
    return {screen.x / 2 + d.x * pixelsPerUnit, screen.y / 2 - up * pixelsPerUnit};
}

}  // namespace selvane::keldwyn::core
