#pragma once

#if KELDWYN_DEVELOPMENT

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Game/Entities/Interfaces/IStats.h"

namespace selvane::keldwyn::core {

// A label over an entity with its health and damage stats.
class StatsCanvasDebug : public eng::Component {
public:
    eng::Ref<eng::ui::Text> text;
    // The parent object's stats, taken when first active.
    eng::Ref<IStats> stats;

    void Start() override;
    void Update() override;
};

}  // namespace selvane::keldwyn::core

#endif
