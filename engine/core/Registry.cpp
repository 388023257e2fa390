#include "engine/core/Registry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
namespace {

// Who lived in a slot last, for failure messages (debug builds).
struct Note {
    std::uint32_t generation = 0;
    std::string name;                      // an object's
    const std::type_info* type = nullptr;  // a component's, with its object
    InstanceId owner = 0;
};

struct Slot {
    void* item = nullptr;
    std::uint32_t generation = 1;
#ifndef NDEBUG
    Note note;
#endif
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

#ifndef NDEBUG
namespace {

Note* NoteOf(InstanceId id) {
    Table& t = table();
    const std::uint32_t index = SlotOf(id);
    if (index == 0 || index >= t.slots.size() || t.slots[index].note.generation != GenerationOf(id))
        return nullptr;
    return &t.slots[index].note;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

}  // namespace

void Registry::NameObject(InstanceId id, std::string_view name) {
    if (!Alive(id)) return;
    table().slots[SlotOf(id)].note = {GenerationOf(id), std::string(name), nullptr, 0};
}

void Registry::NameComponent(InstanceId id, const std::type_info& type, InstanceId owner) {
    if (!Alive(id)) return;
    table().slots[SlotOf(id)].note = {GenerationOf(id), {}, &type, owner};
}
#endif

std::string Registry::Describe(InstanceId id) {
    if (id == 0) return "nothing (an empty handle)";
    const std::string which = " (id " + std::to_string(id) + (Alive(id) ? ")" : ", destroyed)");
#ifndef NDEBUG
    if (const Note* note = NoteOf(id)) {
        if (!note->type) return "object \"" + note->name + "\"" + which;
        const Note* owner = NoteOf(note->owner);
        return TypeName(*note->type) + " on object \"" + (owner ? owner->name : "?") + "\"" + which;
    }
#endif
    return "an item no longer known" + which;
}

void detail::AbsentTarget(InstanceId id) {
    const std::string what = Registry::Describe(id);
    std::fprintf(stderr, "[error] a handle was used through -> or * but its target is gone: %s\n",
                 what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace eng
