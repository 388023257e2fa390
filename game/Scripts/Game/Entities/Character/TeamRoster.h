#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Team.h"

namespace selvane::keldwyn::core {

// The side each soldier's object fights for, in one small table of the world. A target search
// passes many colliders of its own side before it meets an enemy; reading each one's team from
// the soldier is a trip to memory per collider, this table is a few cache lines for the battle.
// Soldiers enter when they start and leave when they are destroyed; an object not in it is
// simply not known here (ask the object).
class TeamRoster {
public:
    // The world's roster, made on first use.
    static TeamRoster& Of(eng::World& world);

    void Set(const eng::Object& object, Team team);
    void Remove(const eng::Object& object);
    std::optional<Team> Find(const eng::Object* object) const {
        if (!object || entries.empty()) return std::nullopt;
        for (std::size_t i = Home(object);; i = (i + 1) & Mask()) {
            const Entry& e = entries[i];
            if (e.object == object) return e.team;
            if (!e.object) return std::nullopt;
        }
    }
    std::size_t Count() const { return count; }

private:
    struct Entry {
        const eng::Object* object = nullptr;
        Team team = Team::None;
    };
    std::size_t Mask() const { return entries.size() - 1; }
    std::size_t Home(const eng::Object* object) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
        return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> shift);
    }
    void Grow();

    std::vector<Entry> entries;  // open addressing, linear probing, at most half full
    std::size_t count = 0;
    int shift = 64;
};

}  // namespace selvane::keldwyn::core
