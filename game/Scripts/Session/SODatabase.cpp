/*
 * Finds a boost by walking the list in order, skipping null entries; the caller shares its
 * ownership.
 */
#include "game/Scripts/Session/SODatabase.h"

namespace selvane::keldwyn::core {

std::shared_ptr<const BoostSO> SODatabase::GetBoostById(int id) const {
    for (const auto& boost : boostList)
        if (boost && boost->id == id) return boost;
    return nullptr;
}

}  // namespace selvane::keldwyn::core
