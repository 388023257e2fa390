/*
 * Turns rewards into bursts of icons under the manager's object. Each reward in a list gets its
 * own random start point around the manager; its type picks the template and target, and its
 * amount sets the icon count. CreateIcon then spawns the icons and gives each TargetTween its
 * target, so the flight itself is left to that component. Nothing is kept between calls.
 */
#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/Utils/RectSpace.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Tweens/TargetTween.h"

namespace selvane::keldwyn::core {

// The gem steps do not rise evenly: 49 gems ask for 49 icons, 50 to 499 for 30, 500 to 999 for 50.
// A zero or negative gem amount comes back as it is, and CreateIcon drops it.
int TweenRewardManager::IconCount(const RewardData& reward) {
    const int n = reward.amount;
    switch (reward.type) {
        case RewardType::Gem:
            if (n >= 1000) return 100;
            if (n >= 500) return 50;
            if (n < 50) return n;
            return 30;
        case RewardType::Gold: {
            const int g = GameData::GetGoldRewardFromCurrentStage();
            // The zero test avoids a division by zero; a stage worth no gold gives the lowest
            // step, 10 icons. With 250 gold and a stage worth 100, the integer division gives 2,
            // so 20 icons.
            const int r = g != 0 ? n / g : 0;
            if (r >= 50) return 50;
            if (r >= 10) return 30;
            if (r >= 2) return 20;
            return 10;
        }
        default:
            return 0;
    }
}

glm::vec2 TweenRewardManager::Position() const {
    if (const auto* rect = Owner().Get<eng::ui::RectTransform>()) return ui::PivotInCanvas(*rect);
    return glm::vec2(Owner().Position());
}

void TweenRewardManager::CreateAnimations(std::span<const RewardData> rewards) {
    eng::Random& random = eng::Random::Global();
    for (const RewardData& reward : rewards) {
        const glm::vec2 home = Position();
        const float x = home.x + static_cast<float>(random.Range(-200, 200));
        const float y = home.y + static_cast<float>(random.Range(-200, 200));
        CreateAnimation(reward, {x, y});
    }
}

void TweenRewardManager::CreateAnimation(const RewardData& reward, glm::vec2 position) {
    switch (reward.type) {
        case RewardType::Gem:
            CreateIcon(pfGemTargetTween, gemTarget.Get(), IconCount(reward), position);
            return;
        case RewardType::Gold:
            CreateIcon(pfGoldTargetTween, goldTarget.Get(), IconCount(reward), position);
            return;
        default:
            return;
    }
}

void TweenRewardManager::CreateIcon(const eng::TemplateRef& pf, eng::Object* target, int count,
                                    glm::vec2 position) {
    if (count <= 0) return;
    if (!pf) {
        eng::Log::Error("TweenRewardManager: an icon template is missing");
        return;
    }
    eng::World& world = GetWorld();
    eng::Random& random = eng::Random::Global();
    auto* home = Owner().Get<eng::ui::RectTransform>();
    // The cap applies here, so the 100 icons asked for by 1000 gems become 50.
    for (int i = 0; i < std::min(count, MaxIconsPerReward); ++i) {
        eng::Object& icon = world.Instantiate(*pf, &Owner());
        if (auto* flight = icon.Get<TargetTween>()) {
            flight->SetTarget(target);
            // Only the first icon carries the trigger, so a burst has one and not one for each
            // icon.
            flight->SetHasVibrationTrigger(i == 0);
        }
        const float dx = static_cast<float>(random.Range(-100, 100));
        const float dy = static_cast<float>(random.Range(-100, 100));
        auto* rect = icon.Get<eng::ui::RectTransform>();
        if (rect && home) {
            // Anchored at the manager's pivot, so the anchored position is the offset from it.
            rect->SetAnchors(home->pivot, home->pivot);
            rect->anchoredPosition = ui::CanvasToLocal(*home, position) + glm::vec2(dx, dy);
        } else {
            // The shared start point is set first and the scatter added to the resulting local
            // position; in the other order SetPosition would overwrite the scatter.
            icon.SetPosition(glm::vec3(position, 0.0f));
            icon.SetLocalPosition(icon.LocalPosition() + glm::vec3(dx, dy, 0.0f));
        }
    }
}

}  // namespace selvane::keldwyn::core
