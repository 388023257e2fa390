#include "engine/physics/Layers.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
// The one table of layer names; indices are what objects store in their layer.
constexpr std::array<std::string_view, 32> kLayerNames = {
    "Default", "Structure", "Entity", "Wall", "Gate", "Ground", "InvisibleWall", "Path", "UI", "Projectile",
};
}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("physics: unknown layer \"" + std::string(name) + "\" in a layer mask");
            continue;
        }
        mask.value |= Of(layer).value;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
    return kLayerNames[static_cast<std::size_t>(layer)];
}

}  // namespace eng
