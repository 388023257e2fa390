#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::cloud {

// Starts the social network's SDK and reports the application as activated once it is ready.
class FacebookController : public eng::Component {
public:
    void Start() override;
};

}  // namespace selvane::keldwyn::cloud
