/*
 * Animates a tile's height in two legs, up to an overshoot and back to its noise height. Awake
 * must read the placed height before ResetAnimation first writes it back; it also fixes both goals
 * and a random speed. Update then moves by speed times frame time, and the flag tells which leg is
 * running.
 */
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AutoTileHeight.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

namespace {

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target is what makes the equality tests in Update work.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

}  // namespace

float AutoTileHeight::TargetHeightAt(float x, float z) {
    return eng::PerlinNoise(x * noiseScale, z * noiseScale) * heightScale + heightOffset;
}

void AutoTileHeight::Awake() {
    const glm::vec3 position = Owner().Position();
    defaultHeight = position.y;
    targetHeight = TargetHeightAt(position.x, position.z);
    // A noise value of 0.5 gives a target of 0.5 * 10 + 0.5 = 5.5 and an overshoot of 6.6.
    overshootHeight = targetHeight * overshootFactor;
    moveSpeed = Utils::LooksRandom().Range(15.0f, 20.0f);
}

void AutoTileHeight::ResetAnimation() {
    glm::vec3 position = Owner().Position();
    position.y = defaultHeight;
    Owner().SetPosition(position);
    goingToOvershoot = true;
}

void AutoTileHeight::Update() {
    glm::vec3 position = Owner().Position();
    const float step = moveSpeed * GetWorld().GetTime().deltaTime;
    if (goingToOvershoot) {
        position.y = MoveTowards(position.y, overshootHeight, step);
        if (position.y == overshootHeight) goingToOvershoot = false;
    } else {
        if (position.y == targetHeight) return;
        position.y = MoveTowards(position.y, targetHeight, step);
    }
    Owner().SetPosition(position);
}

}  // namespace selvane::keldwyn::core
