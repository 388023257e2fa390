#pragma once

#include "engine/core/Engine.h"

// Keeps its object facing the way the main camera looks, after everything has moved this frame.
class Billboard : public eng::Component {
public:
    // The main camera's object, taken when first active.
    eng::Ref<eng::Object> cam;

    void Start() override;
    void LateUpdate() override;
};
