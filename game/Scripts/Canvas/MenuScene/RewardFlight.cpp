/*
 * Turns an interface element into a starting point on the canvas and hands the reward to the
 * flight manager.
 */
#include "game/Scripts/Canvas/MenuScene/RewardFlight.h"

#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"
#include "game/Scripts/Canvas/Utils/RectSpace.h"

namespace selvane::keldwyn::core {

void FlyRewardFrom(const RewardData& reward, const eng::Object& from) {
    TweenRewardManager* flights = TweenRewardManager::Instance();
    if (!flights) return;
    const auto* rect = from.Get<eng::ui::RectTransform>();
    // An element without a rect transform starts its flight at (0, 0).
    flights->CreateAnimation(reward, rect ? ui::PivotInCanvas(*rect) : glm::vec2(0));
}

}  // namespace selvane::keldwyn::core
