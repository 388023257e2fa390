/*
 * Sets the mark on the owning object when the component starts.
 */
#include "game/Scripts/Utils/KeepAcrossScenes.h"

namespace selvane::keldwyn::core {

void KeepAcrossScenes::Start() {
    Owner().KeepAcrossLoads();
}

}  // namespace selvane::keldwyn::core
