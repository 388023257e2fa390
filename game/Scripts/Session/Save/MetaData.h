/*
 * Holds the save's bookkeeping and counters as plain values with defaults. Fields shows each
 * member with its JSON name to a visitor, which Save.cpp uses for both writing and reading.
 * SaveController adds frame time to playTimeSeconds, reaches the counters through a table of
 * member pointers, and compares saveId to choose between the local and the cloud save.
 */
#pragma once

#include <optional>
#include <string>

namespace selvane::keldwyn::core {

// Bookkeeping of the save and the lifetime counters that the successes read.
class MetaData {
public:
    float playTimeSeconds = 0;
    std::string playTime = "00:00:00";
    std::string saveDate = "0001-01-01 00:00:00";
    std::string saveVersion = "0.0.0";
    int saveId = 0;
    // Absent until the first save; an absent value is left out of the JSON text.
    std::optional<std::string> systemLanguage;
    int totalAds = 0;
    int soldierKillCount = 0;
    int battleDefeatCount = 0;
    int battleCount = 0;
    int dailyQuestCompletedCount = 0;
    int eliteOrcKillCount = 0;
    int orcKillCount = 0;
    int soldierSummonedCount = 0;
    int orcStructureDestroyedCount = 0;
    int towerConstructionCount = 0;
    int battleVictoryCount = 0;

    // Self is const when writing and mutable when reading. The names are the stored keys: after a
    // rename, older texts no longer match and the member keeps its default.
    template <class Self, class V>
    static void Fields(Self& s, V&& v) {
        v("playTimeSeconds", s.playTimeSeconds);
        v("playTime", s.playTime);
        v("saveDate", s.saveDate);
        v("saveVersion", s.saveVersion);
        v("saveId", s.saveId);
        v("systemLanguage", s.systemLanguage);
        v("totalAds", s.totalAds);
        v("soldierKillCount", s.soldierKillCount);
        v("battleDefeatCount", s.battleDefeatCount);
        v("battleCount", s.battleCount);
        v("dailyQuestCompletedCount", s.dailyQuestCompletedCount);
        v("eliteOrcKillCount", s.eliteOrcKillCount);
        v("orcKillCount", s.orcKillCount);
        v("soldierSummonedCount", s.soldierSummonedCount);
        v("orcStructureDestroyedCount", s.orcStructureDestroyedCount);
        v("towerConstructionCount", s.towerConstructionCount);
        v("battleVictoryCount", s.battleVictoryCount);
    }
};

}  // namespace selvane::keldwyn::core
