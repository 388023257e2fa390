#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::ui {

// On a flag picture: the culture code of the language it stands for.
class FlagWidget : public eng::Component {
public:
    // Set in the template.
    std::string languageCode;

    const std::string& LanguageCode() const { return languageCode; }
};

}  // namespace selvane::keldwyn::ui
