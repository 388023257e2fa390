#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryStar.h"

namespace selvane::keldwyn::ui {

// The stars of the victory page. The page sets StarAmount before the manager is shown; showing
// it shows that many stars and tells the template whether all three were won.
class VictoryStarManager : public eng::Component {
public:
    // Set in the template.
    std::vector<eng::Ref<VictoryStar>> stars;
    eng::Event<> OnFullStarsEvent;
    eng::Event<> OnNoFullStarsEvent;

    int StarAmount() const { return starAmount; }
    void SetStarAmount(int value) { starAmount = value; }

    void OnEnable() override;

private:
    int starAmount = 0;
};

}  // namespace selvane::keldwyn::ui
