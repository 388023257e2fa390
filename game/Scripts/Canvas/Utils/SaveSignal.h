#pragma once

#include "engine/core/Event.h"

namespace selvane::keldwyn::ui {

// The save-changed signal every shown screen follows; absent when the run has no save controller.
eng::Event<>* SaveSignal();

}  // namespace selvane::keldwyn::ui
