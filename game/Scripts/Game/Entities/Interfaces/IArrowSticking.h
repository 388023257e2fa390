#pragma once

namespace eng {
class Object;
}

namespace selvane::keldwyn::core {

class IArrowSticking {
public:
    virtual ~IArrowSticking() = default;
    // Where an arrow that hits this object stays attached, or null.
    virtual eng::Object* GetStickParent() const = 0;
};

}  // namespace selvane::keldwyn::core
