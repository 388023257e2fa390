#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace selvane::keldwyn::ui {

// The T components under the parent whose objects are shown all the way up to it, in hierarchy
// order. Unlike the active ones, these are the same while the parent itself is being shown for the
// first time: a parent's creation and activation steps run before its children become active.
template <class T>
std::vector<T*> ShownInChildren(const eng::Object& parent) {
    std::vector<T*> out;
    for (T* component : parent.GetAllInChildren<T>(true)) {
        bool shown = true;
        for (const eng::Object* o = &component->Owner(); o && o != &parent; o = o->Parent())
            shown = shown && o->IsShown();
        if (shown) out.push_back(component);
    }
    return out;
}

}  // namespace selvane::keldwyn::ui
