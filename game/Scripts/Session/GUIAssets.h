#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/GameManager/RewardData.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::ui {

// The scene's catalogue of interface templates, looked up by id. Each entry keeps the key of its
// template's root component (the card's unit id, the skill's id...) next to the template.
class GUIAssets : public core::SceneSingleton<GUIAssets> {
public:
    template <class Key>
    struct Entry {
        Key id;
        eng::TemplateRef pf;
    };

    // The first template in list order whose key matches, or null.
    eng::TemplateRef GetUnitCardById(int id) const;
    eng::TemplateRef GetTowerSkillBtnById(int id) const;
    eng::TemplateRef GetRewardSlotById(core::RewardType rewardType) const;
    // Both codes are lowered before the comparison.
    eng::TemplateRef GetFlagFromLanguageCode(std::string_view languageCode) const;

    std::vector<Entry<int>> cards;
    std::vector<Entry<int>> towerSkills;
    std::vector<Entry<core::RewardType>> rewardSlotList;
    std::vector<Entry<std::string>> FlagWidgets;
};

}  // namespace selvane::keldwyn::ui
