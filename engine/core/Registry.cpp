/*
 * Hands out ids for live items and retires them. An id joins a slot index with the slot's
 * generation, and unregistering raises the generation, so old handles stop matching even after the
 * slot is reused. Debug builds keep a parallel table of notes under the same indexes, which
 * Describe reads to name an item in failure messages.
 */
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

std::uint32_t SlotOf(InstanceId id) {
    return static_cast<std::uint32_t>(id & 0xffffffffu);
}
#ifndef NDEBUG
std::uint32_t GenerationOf(InstanceId id) {
    return static_cast<std::uint32_t>(id >> 32);
}

std::vector<Note>& notes() {
    static std::vector<Note> n;
    return n;
}
#endif

}  // namespace

std::vector<std::uint32_t>& Registry::FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();  // never freed: see slots
    return *free;
}

// The first item gets slot 1 at generation 1, id 4294967297. Once it is unregistered, the next
// item reuses slot 1 at generation 2, id 8589934593.
InstanceId Registry::Register(void* item) {
    static auto* all = new std::vector<Slot>(1);  // slot 0 is never used, so no id is 0
    std::vector<std::uint32_t>& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(all->size());
        all->push_back(Slot{});
        // Growth may move the storage, so the pointer and count that Alive reads are refreshed
        // each time.
        slots = all->data();
        slotCount = static_cast<std::uint32_t>(all->size());
    }
    slots[index].item = item;
    return (static_cast<InstanceId>(slots[index].generation) << 32) | index;
}

void Registry::Unregister(InstanceId id) {
    // A repeated call must stop here: listing a slot as free twice would give it to two items.
    if (!Alive(id)) return;
    Slot& s = slots[SlotOf(id)];
    s.item = nullptr;
    // A slot whose generation would wrap is retired instead of reused.
    if (++s.generation != 0) FreeSlots().push_back(SlotOf(id));
}

#ifndef NDEBUG
namespace {

Note* NoteOf(InstanceId id) {
    std::vector<Note>& n = notes();
    const std::uint32_t index = SlotOf(id);
    // The generation check keeps a reused slot's note from describing the earlier item. The notes
    // can be shorter than the slot table, as they grow only when something is named.
    if (index == 0 || index >= n.size() || n[index].generation != GenerationOf(id)) return nullptr;
    return &n[index];
}

Note& WritableNote(InstanceId id) {
    std::vector<Note>& n = notes();
    if (n.size() <= SlotOf(id)) n.resize(SlotOf(id) + 1);
    return n[SlotOf(id)];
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
    // The null type marks the note as an object's, which Describe tests first.
    WritableNote(id) = {GenerationOf(id), std::string(name), nullptr, 0};
}

void Registry::NameComponent(InstanceId id, const std::type_info& type, InstanceId owner) {
    if (!Alive(id)) return;
    WritableNote(id) = {GenerationOf(id), {}, &type, owner};
}
#endif

std::string Registry::Describe(InstanceId id) {
    if (id == 0) return "nothing (an empty handle)";
    const std::string which = " (id " + std::to_string(id) + (Alive(id) ? ")" : ", destroyed)");
#ifndef NDEBUG
    if (const Note* note = NoteOf(id)) {
        if (!note->type) return "object \"" + note->name + "\"" + which;
        // The owner is looked up by id, so a renamed object shows its latest name, and one whose
        // note was replaced shows as "?".
        const Note* owner = NoteOf(note->owner);
        return TypeName(*note->type) + " on object \"" + (owner ? owner->name : "?") + "\"" + which;
    }
#endif
    // Release builds keep no notes, so every nonzero id ends here, living or not.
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
