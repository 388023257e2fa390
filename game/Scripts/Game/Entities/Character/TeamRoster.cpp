/*
 * Keeps the object-to-team table searchable as soldiers come and go. Set and Remove probe from an
 * object's home slot to the first empty one, so both rely on unbroken runs and on free slots
 * always remaining.
 */
#include "game/Scripts/Game/Entities/Character/TeamRoster.h"

#include <memory>

namespace selvane::keldwyn::core {

TeamRoster& TeamRoster::Of(eng::World& world) {
    if (TeamRoster* roster = world.Find<TeamRoster>()) return *roster;
    return world.Provide(std::make_unique<TeamRoster>());
}

void TeamRoster::Set(const eng::Object& object, Team team) {
    // With 64 slots, the 32nd entry still fits (2 * 32 = 64) and the 33rd doubles the table first.
    if (2 * (count + 1) > entries.size()) Grow();
    for (std::size_t i = Home(&object);; i = (i + 1) & Mask()) {
        Entry& e = entries[i];
        if (e.object == &object) {
            e.team = team;
            return;
        }
        if (!e.object) {
            e = {&object, team};
            ++count;
            return;
        }
    }
}

void TeamRoster::Remove(const eng::Object& object) {
    if (entries.empty()) return;
    std::size_t hole = Home(&object);
    while (entries[hole].object != &object) {
        if (!entries[hole].object) return;
        hole = (hole + 1) & Mask();
    }
    // Backward shift: every later entry of the run that may sit in the hole moves into it, so no
    // search stops early at an empty slot.
    for (std::size_t j = (hole + 1) & Mask(); entries[j].object; j = (j + 1) & Mask()) {
        const std::size_t home = Home(entries[j].object);
        // With the hole at 5 and an entry at 7, a home of 6 stays put, while a home of 5 moves
        // back. The second form handles runs that wrap past the end.
        const bool homeInGap = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (homeInGap) continue;
        entries[hole] = entries[j];
        hole = j;
    }
    entries[hole] = {};
    --count;
}

void TeamRoster::Grow() {
    std::vector<Entry> old = std::move(entries);
    const std::size_t size = old.empty() ? 64 : 2 * old.size();
    entries.assign(size, Entry{});
    // Ends at 64 minus log2(size): 64 slots give 58, leaving Home the top 6 bits.
    shift = 64;
    for (std::size_t s = size; s > 1; s >>= 1)
        --shift;
    // Set counts each entry again as it is reinserted.
    count = 0;
    for (const Entry& e : old)
        if (e.object) Set(*e.object, e.team);
}

}  // namespace selvane::keldwyn::core
