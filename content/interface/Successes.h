#pragma once

#include <vector>

#include "content/data/MenuData.h"
#include "engine/core/Engine.h"

namespace content {

// The successes popup: a slot per success of the data, in data order, in a list that scrolls.
eng::TemplateRef SuccessPopupTemplate(const std::vector<SuccessDefinition>& successes);

}  // namespace content
