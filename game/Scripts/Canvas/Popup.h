#pragma once

#include "game/Scripts/Canvas/BaseGUI.h"

namespace selvane::keldwyn::ui {

// A dialog opened on a page through Page::CreateNewPopup.
class Popup : public BaseGUI {};

}  // namespace selvane::keldwyn::ui
