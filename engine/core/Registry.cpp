#include "engine/core/Registry.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    void* item = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so no id is 0
    std::vector<std::uint32_t> free;
};

Table& table() {
    static Table t;
    return t;
}

std::uint32_t SlotOf(InstanceId id) {
    return static_cast<std::uint32_t>(id & 0xffffffffu);
}
std::uint32_t GenerationOf(InstanceId id) {
    return static_cast<std::uint32_t>(id >> 32);
}

}  // namespace

InstanceId Registry::Register(void* item) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].item = item;
    return (static_cast<InstanceId>(t.slots[index].generation) << 32) | index;
}

void Registry::Unregister(InstanceId id) {
    if (!Alive(id)) return;
    Table& t = table();
    Slot& s = t.slots[SlotOf(id)];
    s.item = nullptr;
    // A slot whose generation would wrap is retired instead of reused.
    if (++s.generation != 0) t.free.push_back(SlotOf(id));
}

bool Registry::Alive(InstanceId id) {
    const Table& t = table();
    const std::uint32_t index = SlotOf(id);
    return index != 0 && index < t.slots.size() && t.slots[index].generation == GenerationOf(id) &&
           t.slots[index].item != nullptr;
}

void* Registry::Find(InstanceId id) {
    return Alive(id) ? table().slots[SlotOf(id)].item : nullptr;
}

}  // namespace eng
