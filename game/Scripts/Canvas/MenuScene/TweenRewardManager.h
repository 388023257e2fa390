#pragma once

#include <span>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/GameManager/RewardData.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// Flies reward icons to the gold or gem counter. The icons are decoration: every reward is in the
// save before its icons fly. Positions are in the canvas units of the manager's canvas.
class TweenRewardManager : public SceneSingleton<TweenRewardManager> {
public:
    // At most this many icons fly for one reward.
    static constexpr int MaxIconsPerReward = 50;

    // Set in the scene. Each icon template carries a TargetTween and its own removal.
    eng::Ref<eng::Object> goldTarget;
    eng::Ref<eng::Object> gemTarget;
    eng::TemplateRef pfGoldTargetTween;
    eng::TemplateRef pfGemTargetTween;

    // One flight per reward, in order, each from a random point around the manager.
    void CreateAnimations(std::span<const RewardData> rewards);
    void CreateAnimation(const RewardData& reward, glm::vec2 position);
    void CreateIcon(const eng::TemplateRef& pf, eng::Object* target, int count, glm::vec2 position);

    // How many icons a reward asks for, before the cap: gems by their amount, gold by its multiple
    // of the last stage's victory gold; lucky tickets fly none.
    static int IconCount(const RewardData& reward);

private:
    glm::vec2 Position() const;
};

}  // namespace selvane::keldwyn::core
