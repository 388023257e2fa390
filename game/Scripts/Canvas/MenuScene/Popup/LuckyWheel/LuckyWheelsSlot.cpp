/*
 * Supplies the wheel with one segment's reward, angle and icon position. GetReward works out a
 * gold amount anew at each call, and the label written in Start takes its number from there too.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/LuckyWheel/LuckyWheelsSlot.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/Utils/RectSpace.h"
#include "game/Scripts/Game/GameManager/GameData.h"

namespace selvane::keldwyn::ui {

void LuckyWheelsSlot::Start() {
    if (eng::ui::Text* text = amountTxt.Get()) text->text = std::to_string(GetReward().amount);
}

const core::RewardData& LuckyWheelsSlot::GetReward() {
    // Overwrites the amount set in the template for a gold segment. A multiplier of 1.5 with a
    // stage reward of 25 gives 37.
    if (reward.type == core::RewardType::Gold) reward.amount = GetGoldReward();
    return reward;
}

int LuckyWheelsSlot::GetGoldReward() const {
    // In single precision, truncated.
    return static_cast<int>(goldMultiplicator *
                            static_cast<float>(core::GameData::GetGoldRewardFromCurrentStage()));
}

float LuckyWheelsSlot::GetRotation() const {
    return glm::degrees(glm::roll(Owner().LocalRotation()));
}

glm::vec2 LuckyWheelsSlot::IconPosition() const {
    // Without an icon the segment's own object is used, so there is always a place to start from.
    const eng::Object* at = icon ? icon.Get() : &Owner();
    if (const auto* rect = at->Get<eng::ui::RectTransform>()) return PivotInCanvas(*rect);
    return glm::vec2(at->Position());
}

}  // namespace selvane::keldwyn::ui
