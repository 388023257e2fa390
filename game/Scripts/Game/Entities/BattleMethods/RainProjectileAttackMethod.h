#pragma once

#include "game/Scripts/Game/Entities/BattleMethods/RangeAttackMethod.h"

namespace selvane::keldwyn::core {

// The base shot, then a fixed number of further shots from the same point, spaced in time.
class RainProjectileAttackMethod : public RangeAttackMethod {
public:
    float waitingTimeBeforeEachAttack = 0.2f;
    int additionalAttackCount = 10;

    void OnAttackStart() override;

private:
    eng::Routine FollowUpShots(glm::vec3 aim, eng::Ref<eng::Object> shotTarget);
};

}  // namespace selvane::keldwyn::core
