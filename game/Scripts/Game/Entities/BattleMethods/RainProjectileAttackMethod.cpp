/*
 * Follows the base shot with a coroutine of repeats that share one aim, fixed at the start, so
 * they differ only by the scatter CreateProjectile adds.
 */
#include "game/Scripts/Game/Entities/BattleMethods/RainProjectileAttackMethod.h"

namespace selvane::keldwyn::core {

void RainProjectileAttackMethod::OnAttackStart() {
    RangeAttackMethod::OnAttackStart();
    StartRoutine(FollowUpShots(FollowUpAim(), target));
}

eng::Routine RainProjectileAttackMethod::FollowUpShots(glm::vec3 aim, eng::Ref<eng::Object> shotTarget) {
    for (int i = 0; i < additionalAttackCount; ++i) {
        co_await eng::Seconds(waitingTimeBeforeEachAttack);
        // AttackPoint() is asked again for each shot, so the volley follows a moving shooter.
        CreateProjectile(AttackPoint(), aim, shotTarget.Get());
    }
}

}  // namespace selvane::keldwyn::core
