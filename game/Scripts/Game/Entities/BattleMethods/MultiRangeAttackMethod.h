#pragma once

#include <vector>

#include "game/Scripts/Game/Entities/BattleMethods/RangeAttackMethod.h"

namespace selvane::keldwyn::core {

// The base shot, then one shot from each extra point, spaced in time, each aimed further
// along the line from the shooter.
class MultiRangeAttackMethod : public RangeAttackMethod {
public:
    float waitingTimeBeforeEachAttack = 0.2f;
    float additionalRangeByAttack = 1;
    std::vector<eng::Ref<eng::Object>> additionalAttackPoint;

    void OnAttackStart() override;

private:
    eng::Routine FollowUpShots(glm::vec3 aim, eng::Ref<eng::Object> shotTarget);
};

}  // namespace selvane::keldwyn::core
