/*
 * Remembers the object's scale at the start, multiplies it in each late update by the curve of the
 * first entry whose state holds, and puts it back when none does.
 */
#include "engine/anim/StatePose.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace eng {

Animator* StatePose::FindAnimator() const {
    return Owner().Get<Animator>();
}

void StatePose::Start() {
    baseScale = Owner().LocalScale();
}

void StatePose::LateUpdate() {
    const Animator* animator = FindAnimator();
    if (!animator) return;
    for (const Entry& entry : entries) {
        if (!animator->IsInState(entry.state, entry.layer)) continue;
        const float t = std::clamp(animator->GetCurrentStateInfo(entry.layer).normalizedTime, 0.0f, 1.0f);
        Owner().SetLocalScale(baseScale * entry.scale.Evaluate(t));
        posed = true;
        return;
    }
    // Restores once, so other code may set the scale while no entry holds.
    if (posed) {
        Owner().SetLocalScale(baseScale);
        posed = false;
    }
}

}  // namespace eng
