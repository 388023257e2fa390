/*
 * Starts a routine's wait by moving it into the promise and stamping it with the current frame and
 * time.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    Log::Error("A routine ended with an exception");
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    Wait& w = h.promise().wait;
    w = std::move(wait);
    // Stamped after the move, which would overwrite these fields.
    if (World* world = h.promise().world) {
        const Time& t = world->GetTime();
        w.frame = t.frameCount;
        w.since = w.kind == Wait::Kind::RealTime ? t.unscaledTime : t.time;
    }
}

}  // namespace eng
