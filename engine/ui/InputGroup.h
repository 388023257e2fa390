#pragma once

#include "engine/core/Component.h"

namespace eng {
class Object;
}

namespace eng::ui {

// Fades and gates a whole subtree: alpha multiplies the drawn alpha below it; a non-interactable
// group turns off the widgets below it; one that does not block input lets pointer hits through.
// A group that ignores parent groups is where the walk up the tree stops.
class InputGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The combined groups on the object and its parents, up to the first that ignores its parents.
GroupState ResolveGroups(const Object& o);
// Folds one object's groups into the state inherited from its parent.
GroupState ApplyGroups(const Object& o, const GroupState& inherited);

}  // namespace eng::ui
