#pragma once

#if KELDWYN_DEVELOPMENT

#include <string>

#include "engine/core/Engine.h"

namespace selvane::keldwyn::core {

// A panel of haptic test buttons; the first also starts the player data again with plenty of
// currencies.
class DebugVibration : public eng::Component {
public:
    static constexpr int GrantedCurrency = 10000;

    // The clips the panel was made with (the buttons play presets).
    std::string heavyClip, softClip, lightClip;

    // A fresh save with 10000 gold and 10000 gems, saved, then a heavy impact.
    void Play1();
    // A soft impact.
    void Play2();
    // A light impact.
    void Play3();
};

}  // namespace selvane::keldwyn::core

#endif
