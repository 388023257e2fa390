#pragma once

#include <string_view>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::ui {

// Replaces every flag under the parent with the scene catalogue's flag of the language code; with
// no flag for it the parent stays empty.
void ShowFlag(eng::Object& parent, std::string_view languageCode);

}  // namespace selvane::keldwyn::ui
