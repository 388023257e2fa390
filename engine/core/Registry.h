#pragma once

#include <cstdint>

namespace eng {

// 0 means "none". The low half is a slot, the high half that slot's generation, so an id
// is never handed out twice in a run.
using InstanceId = std::uint64_t;

// Process-wide table of live objects and components, behind every weak handle.
class Registry {
public:
    static InstanceId Register(void* item);
    static void Unregister(InstanceId id);
    static bool Alive(InstanceId id);
    static void* Find(InstanceId id);
};

}  // namespace eng
