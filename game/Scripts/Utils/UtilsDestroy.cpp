/*
 * Destroys the object from either of two triggers, a timer begun in Start or being disabled; a
 * delay of zero or less starts no timer.
 */
#include "game/Scripts/Utils/UtilsDestroy.h"

namespace selvane::keldwyn::core {

void UtilsDestroy::Start() {
    if (destroyAfterDelay > 0) StartRoutine(DestroyLater());
}

void UtilsDestroy::OnDisable() {
    if (destroyOnDisable) AutoDestroy();
}

void UtilsDestroy::AutoDestroy() {
    GetWorld().Destroy(Owner());
}

eng::Routine UtilsDestroy::DestroyLater() {
    co_await eng::Seconds(destroyAfterDelay);
    AutoDestroy();
}

}  // namespace selvane::keldwyn::core
