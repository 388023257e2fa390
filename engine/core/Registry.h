#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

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

    // What an item is called in failure messages. Debug builds keep it, also after the item is
    // gone (until its slot is used again); release builds keep nothing.
    static void NameObject(InstanceId id, std::string_view name);
    static void NameComponent(InstanceId id, const std::type_info& type, InstanceId owner);
    // E.g. `Health on object "Goblin" (id 4294967299, destroyed)`.
    static std::string Describe(InstanceId id);
};

#ifdef NDEBUG
inline void Registry::NameObject(InstanceId, std::string_view) {}
inline void Registry::NameComponent(InstanceId, const std::type_info&, InstanceId) {}
#endif

}  // namespace eng
