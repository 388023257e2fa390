#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace eng {

// 0 means "none". The low half is a slot, the high half that slot's generation, so an id
// is never handed out twice in a run.
using InstanceId = std::uint64_t;

// Process-wide table of live objects and components, behind every weak handle.
class Registry {
public:
    static InstanceId Register(void* item);
    static void Unregister(InstanceId id);
    // Inline: every weak handle asks it on every use.
    static bool Alive(InstanceId id) {
        const std::uint32_t index = static_cast<std::uint32_t>(id & 0xffffffffu);
        return index != 0 && index < slotCount && slots[index].generation == (id >> 32) &&
               slots[index].item != nullptr;
    }
    static void* Find(InstanceId id) { return Alive(id) ? slots[id & 0xffffffffu].item : nullptr; }
    // Asks for an id's slot ahead of a check in a long loop.
    static void Prefetch(InstanceId id) {
        const std::uint32_t index = static_cast<std::uint32_t>(id & 0xffffffffu);
        if (index < slotCount) __builtin_prefetch(&slots[index]);
    }

    // What an item is called in failure messages. Debug builds keep it, also after the item is
    // gone (until its slot is used again); release builds keep nothing.
    static void NameObject(InstanceId id, std::string_view name);
    static void NameComponent(InstanceId id, const std::type_info& type, InstanceId owner);
    // E.g. `Health on object "Goblin" (id 4294967299, destroyed)`.
    static std::string Describe(InstanceId id);

private:
    static std::vector<std::uint32_t>& FreeSlots();
    struct Slot {
        void* item = nullptr;
        std::uint32_t generation = 1;
    };
    // The table's storage lives in Registry.cpp and is never freed; these plain values see it
    // from the inline check, and need no initialisation order (objects may outlive statics).
    static inline Slot* slots = nullptr;
    static inline std::uint32_t slotCount = 0;
};

#ifdef NDEBUG
inline void Registry::NameObject(InstanceId, std::string_view) {}
inline void Registry::NameComponent(InstanceId, const std::type_info&, InstanceId) {}
#endif

}  // namespace eng
