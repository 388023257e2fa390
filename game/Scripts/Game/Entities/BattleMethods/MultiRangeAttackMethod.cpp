/*
 * Adds delayed shots to the base shot through a coroutine that receives its aim and target by
 * value, so a later OnAttackBegin does not redirect a volley under way.
 */
#include "game/Scripts/Game/Entities/BattleMethods/MultiRangeAttackMethod.h"

namespace selvane::keldwyn::core {

void MultiRangeAttackMethod::OnAttackStart() {
    RangeAttackMethod::OnAttackStart();
    StartRoutine(FollowUpShots(FollowUpAim(), target));
}

eng::Routine MultiRangeAttackMethod::FollowUpShots(glm::vec3 aim, eng::Ref<eng::Object> shotTarget) {
    for (std::size_t i = 0; i < additionalAttackPoint.size(); ++i) {
        co_await eng::Seconds(waitingTimeBeforeEachAttack);
        // The direction is measured anew for each shot, from where the shooter stands after the
        // wait; only the aim is fixed.
        const glm::vec3 toAim = aim - Owner().Position();
        const float length = glm::length(toAim);
        // With the aim 10 units away and a step of 1, the extra shots aim 11, 12, 13 units out; a
        // zero length would divide by zero.
        const glm::vec3 u = length > 0 ? toAim / length : glm::vec3(0.0f);
        eng::Object* point = additionalAttackPoint[i].Get();
        CreateProjectile(point ? *point : AttackPoint(),
                         aim + u * additionalRangeByAttack * static_cast<float>(i + 1), shotTarget.Get());
    }
}

}  // namespace selvane::keldwyn::core
