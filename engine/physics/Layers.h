#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace eng {

// A set of physics layers (bit i is layer i). Layer names come from one table, in Layers.cpp.
struct LayerMask {
    std::uint32_t value = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static constexpr LayerMask None() { return {0u}; }
    static constexpr LayerMask Of(int layer) {
        return {layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u};
    }
    constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }

    // The mask of the named layers; an unknown name is logged and adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // The index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an index without one.
    static std::string_view LayerToName(int layer);

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.value | b.value}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.value & b.value}; }
    friend constexpr LayerMask operator~(LayerMask a) { return {~a.value}; }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

}  // namespace eng
