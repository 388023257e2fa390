#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace selvane::keldwyn::core {

// What the opening view of a battle must show: the player's base, and the field ahead of it (the
// lanes and the structures along them) as far as a readable zoom allows.
struct BattleField {
    glm::vec3 home{0};              // the player's base, on the ground
    float homeRadius = 5;           // its footprint, around home
    float homeHeight = 9;           // how high it stands (its roof and banner show too)
    float farZ = 0;                 // the end of the field ahead of the base (the other side's base)
    std::vector<glm::vec3> sights;  // lanes' nodes and structures: the view centres across on those it shows
};

// The rows of the screen the interface covers, in pixels: x at the top, y at the bottom.
using ScreenCover = glm::vec2;

struct BattleFrame {
    glm::vec3 target{0};  // the ground point the camera looks at
    float lensSize = 0;   // half the view's height in world units
};

// The opening view of an orthographic camera looking at the ground along +z from above at
// `pitchRadians`: the lens wide enough for the field's span across and as deep as the field, but
// no larger than `maxLensSize`; the base sits just above the bottom cover, with the field running
// up the screen ahead of it. When the whole field fits, it is centred in the free band instead.
BattleFrame FrameBattle(const BattleField& field, glm::vec2 screen, ScreenCover cover, float pitchRadians,
                        float maxLensSize);

// Where a ground point shows on such a camera's screen, in pixels from the top left.
glm::vec2 GroundToScreen(const BattleFrame& frame, glm::vec3 point, glm::vec2 screen, float pitchRadians);

}  // namespace selvane::keldwyn::core
