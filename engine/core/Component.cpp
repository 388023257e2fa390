/*
 * Passes enabling, disabling and routines on to the owner's world, and takes the id out of the
 * Registry on destruction.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

InstanceId IdOfComponent(const Component* c) {
    return c ? c->Id() : 0;
}

Component::~Component() {
    Registry::Unregister(id);
}

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    // Stored before the world is told, so whatever runs inside that call already reads the new
    // value.
    enabled = on;
    if (on) {
        owner->GetWorld().Activate(*this);
    } else {
        owner->GetWorld().Deactivate(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return owner->GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId routine) {
    owner->GetWorld().StopRoutine(routine);
}

void Component::StopAllRoutines() {
    owner->GetWorld().StopRoutinesOf(id);
}

}  // namespace eng
