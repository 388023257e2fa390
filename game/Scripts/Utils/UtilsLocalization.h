#pragma once

#include "engine/core/Engine.h"

// A marker the scenes may carry next to localised texts; it has no behaviour of its own.
class UtilsLocalization : public eng::Component {};
