#pragma once

#include <glm/glm.hpp>

namespace selvane::keldwyn::core {

class IDetectable {
public:
    virtual ~IDetectable() = default;
    virtual int GetDetectionPriority() const = 0;
    virtual bool IsDetectable() const = 0;
    // The point that attacks aim at.
    virtual glm::vec3 GetDetectionPosition() const = 0;
};

}  // namespace selvane::keldwyn::core
