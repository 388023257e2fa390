/*
 * Answers the template lookups by a linear search through the list for that kind of key. Every
 * getter hands its list and a key test to FirstMatch, so order and the null result are settled in
 * one place.
 */
#include "game/Scripts/Session/GUIAssets.h"

#include <algorithm>
#include <cctype>

namespace selvane::keldwyn::ui {

namespace {

// The test is passed in, rather than a key, so that flags can compare lowered text while the other
// lists compare for equality. An earlier entry hides a later duplicate.
template <class Key, class Match>
eng::TemplateRef FirstMatch(const std::vector<GUIAssets::Entry<Key>>& list, Match match) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return match(e.id); });
    return it == list.end() ? nullptr : it->pf;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

eng::TemplateRef GUIAssets::GetUnitCardById(int id) const {
    return FirstMatch(cards, [id](int key) { return key == id; });
}

eng::TemplateRef GUIAssets::GetTowerSkillBtnById(int id) const {
    return FirstMatch(towerSkills, [id](int key) { return key == id; });
}

eng::TemplateRef GUIAssets::GetRewardSlotById(core::RewardType rewardType) const {
    return FirstMatch(rewardSlotList, [rewardType](core::RewardType key) { return key == rewardType; });
}

eng::TemplateRef GUIAssets::GetFlagFromLanguageCode(std::string_view languageCode) const {
    // Lowered once for the whole search, while each entry's key is lowered as it is tested:
    // "pt-BR" finds an entry keyed "PT-br".
    const std::string wanted = Lower(languageCode);
    return FirstMatch(FlagWidgets, [&wanted](const std::string& key) { return Lower(key) == wanted; });
}

}  // namespace selvane::keldwyn::ui
