// The query grid: cells of the ground plane holding the entries whose bounds cover them.
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/physics/BulletWorld.h"

namespace eng {

namespace {

// An entry covering more cells than this goes to the list of large entries instead; a smaller one
// lying beyond the farthest cells the grid grows to goes to the far cells.
constexpr long kLargeSpan = 64;
constexpr int kMaxCells = 1024;  // per axis: 4 km
constexpr int kGrowMargin = 8;

int CellOf(float v) {
    const float c = std::floor(v / QueryGrid::kCellSize);
    constexpr float kLimit = 1 << 24;
    return static_cast<int>(std::clamp(c, -kLimit, kLimit));
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

glm::ivec4 QueryGrid::CellsOf(const glm::vec3& min, const glm::vec3& max) {
    return {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z)};
}

void QueryGrid::Place(ColliderEntry& e, const std::vector<std::unique_ptr<ColliderEntry>>& all) {
    // Still within the cells it is listed in (most moves): its records take the new bounds.
    // Queries test the bounds themselves, so an entry listed in a cell it has just left costs a
    // visit, never a wrong answer.
    if (e.gridded && !e.large && e.boundsMin.x >= static_cast<float>(e.cells.x) * kCellSize &&
        e.boundsMin.z >= static_cast<float>(e.cells.y) * kCellSize &&
        e.boundsMax.x < static_cast<float>(e.cells.z + 1) * kCellSize &&
        e.boundsMax.z < static_cast<float>(e.cells.w + 1) * kCellSize) {
        Refresh(e);
        return;
    }
    const bool finite = Finite(e.boundsMin) && Finite(e.boundsMax);
    const glm::ivec4 r = finite ? CellsOf(e.boundsMin, e.boundsMax) : glm::ivec4(0, 0, -1, -1);
    const long span = static_cast<long>(r.z - r.x + 1) * static_cast<long>(r.w - r.y + 1);
    const bool large = !finite || span > kLargeSpan;
    if (e.gridded && !large && !e.large && r == e.cells) {
        Refresh(e);
        return;
    }
    Remove(e);
    e.cells = r;
    bool beyond = false;
    if (!large) {
        const bool inside =
            r.x >= origin.x && r.y >= origin.y && r.z < origin.x + size.x && r.w < origin.y + size.y;
        if (!inside) Grow(r, all);
        beyond = !(r.x >= origin.x && r.y >= origin.y && r.z < origin.x + size.x && r.w < origin.y + size.y);
    }
    e.gridded = true;
    e.large = large;
    e.far = beyond;
    if (large) {
        this->large.push_back(&e);
    } else if (beyond) {
        for (int z = r.y; z <= r.w; ++z)
            for (int x = r.x; x <= r.z; ++x)
                far[FarKey(x, z)].push_back(&e);
    } else {
        Insert(e);
    }
}

void QueryGrid::Insert(ColliderEntry& e) {
    for (int z = e.cells.y; z <= e.cells.w; ++z)
        for (int x = e.cells.x; x <= e.cells.z; ++x) {
            Cell& cell = cells[Index(x, z)];
            if (const int k = SlotOf(e.cells, x, z); k >= 0) e.slots[k] = cell.count;
            cell.Push({&e, e.boundsMin, e.boundsMax, e.cells.x, e.cells.y, e.layer, e.position, e.order});
        }
}

void QueryGrid::Refresh(ColliderEntry& e) {
    if (!e.gridded || e.large || e.far) return;  // those lists hold the entries themselves
    for (int z = e.cells.y; z <= e.cells.w; ++z)
        for (int x = e.cells.x; x <= e.cells.z; ++x) {
            Cell& cell = cells[Index(x, z)];
            const int k = SlotOf(e.cells, x, z);
            Record* c = k >= 0 ? &cell.At(e.slots[k]) : nullptr;
            for (std::uint32_t i = 0; !c && i < cell.count; ++i)
                if (cell.At(i).entry == &e) c = &cell.At(i);
            assert(c && c->entry == &e);
            c->min = e.boundsMin;
            c->max = e.boundsMax;
            c->layer = e.layer;
            c->position = e.position;
        }
}

void QueryGrid::Remove(ColliderEntry& e) {
    if (!e.gridded) return;
    e.gridded = false;
    const auto drop = [&e](std::vector<ColliderEntry*>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] != &e) continue;
            list[i] = list.back();
            list.pop_back();
            return;
        }
    };
    if (e.large) {
        drop(large);
        return;
    }
    if (e.far) {
        for (int z = e.cells.y; z <= e.cells.w; ++z)
            for (int x = e.cells.x; x <= e.cells.z; ++x) {
                const auto it = far.find(FarKey(x, z));
                if (it == far.end()) continue;
                drop(it->second);
                if (it->second.empty()) far.erase(it);
            }
        return;
    }
    for (int z = e.cells.y; z <= e.cells.w; ++z)
        for (int x = e.cells.x; x <= e.cells.z; ++x) {
            Cell& cell = cells[Index(x, z)];
            for (std::uint32_t i = 0; i < cell.count; ++i) {
                if (cell.At(i).entry != &e) continue;
                cell.Drop(i);
                // The record moved into its place tells its entry where it is now.
                if (i < cell.count) {
                    ColliderEntry& moved = *cell.At(i).entry;
                    if (const int k = SlotOf(moved.cells, x, z); k >= 0) moved.slots[k] = i;
                }
                break;
            }
        }
}

void QueryGrid::Grow(const glm::ivec4& r, const std::vector<std::unique_ptr<ColliderEntry>>& all) {
    glm::ivec4 want =
        size.x == 0 ? r
                    : glm::ivec4(std::min(r.x, origin.x), std::min(r.y, origin.y),
                                 std::max(r.z, origin.x + size.x - 1), std::max(r.w, origin.y + size.y - 1));
    want += glm::ivec4(-kGrowMargin, -kGrowMargin, kGrowMargin, kGrowMargin);
    if (want.z - want.x + 1 > kMaxCells || want.w - want.y + 1 > kMaxCells) return;
    origin = {want.x, want.y};
    size = {want.z - want.x + 1, want.w - want.y + 1};
    cells.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), {});
    for (const auto& entry : all)
        if (entry->gridded && !entry->large && !entry->far) Insert(*entry);
}

}  // namespace eng
