#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/InputGroup.h"

namespace eng {

// Fades an input group's alpha; the group is the tween's target.
inline Tween Fade(TweenManager& tweens, ui::InputGroup& group, float alpha, float duration) {
    ui::InputGroup* g = &group;
    return tweens.To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration).SetTarget(g);
}

}  // namespace eng
