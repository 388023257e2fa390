#pragma once

#include "engine/core/Object.h"

namespace selvane::keldwyn::ui {

// What a screen's badge counts: what the player can claim or afford there now.
class INotificationCount {
public:
    virtual ~INotificationCount() = default;
    virtual int GetNotificationCount() = 0;
};

// The one counting rule of every badge: all the slots of type T under the parent that pass, hidden
// ones included, so a badge reads the same whether its screen is shown, behind another tab or only
// a template.
template <class T, class Pass>
int CountSlots(const eng::Object* parent, Pass pass) {
    if (!parent) return 0;
    int count = 0;
    for (T* slot : parent->GetAllInChildren<T>(true))
        count += pass(*slot) ? 1 : 0;
    return count;
}

}  // namespace selvane::keldwyn::ui
