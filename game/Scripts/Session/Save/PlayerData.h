/*
 * Describes the player's progress as nested records of plain values, each with a Fields method
 * that shows its members to a visitor. Save.cpp recurses through these methods, so a nested record
 * becomes a nested JSON object and a vector becomes an array. A member missing from the text keeps
 * the default given here, which makes the defaults part of the stored format. SaveController holds
 * the rules for changing the values.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace selvane::keldwyn::core {

// The player's progress. Every record lists its members once, in Fields, in the order they are
// written to the save's JSON text; reading and writing both walk that list.
class PlayerData {
public:
    // Has no members yet still needs Fields, because the JSON code treats any type it does not
    // know as a record; it is written as an empty object.
    struct Player {
        template <class Self, class V>
        static void Fields(Self&, V&&) {}
    };

    struct Inventory {
        int gem = 0;
        int gold = 0;
        int luckyTicket = 0;

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            v("gem", s.gem);
            v("gold", s.gold);
            v("luckyTicket", s.luckyTicket);
        }
    };

    struct Adventure {
        // SaveController fills this by position as {stageId, starCount}. Both are int, so swapping
        // the members would compile and mix them up.
        struct Stage {
            int id = 0;
            int starCount = 0;

            template <class Self, class V>
            static void Fields(Self& s, V&& v) {
                v("id", s.id);
                v("starCount", s.starCount);
            }
        };

        // Difficulties count from 1; SaveController clamps the value to 1..4 when it reads it.
        int selectedDifficultyId = 1;
        // One entry for each stage won, in order of first victory rather than of id.
        std::vector<Stage> stages;

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            v("selectedDifficultyId", s.selectedDifficultyId);
            v("stages", s.stages);
        }
    };

    // An entity without an entry counts as level 1, so its first upgrade appends {id, 2}. That is
    // filled by position, so the member order matters.
    struct EntityUpgrade {
        int id = 0;
        int level = 0;

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            v("id", s.id);
            v("level", s.level);
        }
    };

    struct Upgrades {
        std::vector<EntityUpgrade> entityUpgrades;

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            v("entityUpgrades", s.entityUpgrades);
        }
    };

    struct Evolve {
        // Slots are claimed strictly in turn, so the last id stands for all before it: 3 means
        // that 1, 2 and 3 are claimed.
        int lastSlotClaimed = 0;
        std::vector<int> megaSlotClaimedList;
        // Boost ids in the order they were added; repeats are kept.
        std::vector<int> boosts;

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            v("lastSlotClaimed", s.lastSlotClaimed);
            v("megaSlotClaimedList", s.megaSlotClaimedList);
            v("boosts", s.boosts);
        }
    };

    struct Tuto {
        bool sumoningStep = false;
        bool orcCrystalStep = false;
        bool humanCrystalStep = false;
        bool constructionStep = false;
        bool upgradeStep = false;
        bool structureDestroyedManaStep = false;
        bool directionStep = false;
        bool mountConstructionStep = false;
        bool eliteOrc = false;

        // Assigning a fresh record also clears any flag added later, with no list to maintain
        // here.
        void Reset() { *this = Tuto{}; }

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            // The spelling is the stored key; another one would make existing saves read this step
            // as not done.
            v("sumoningStep", s.sumoningStep);
            v("orcCrystalStep", s.orcCrystalStep);
            v("humanCrystalStep", s.humanCrystalStep);
            v("constructionStep", s.constructionStep);
            v("upgradeStep", s.upgradeStep);
            v("structureDestroyedManaStep", s.structureDestroyedManaStep);
            v("directionStep", s.directionStep);
            v("mountConstructionStep", s.mountConstructionStep);
            v("eliteOrc", s.eliteOrc);
        }
    };

    struct Shop {
        int lastFreeGemClaimed = 0;

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            v("lastFreeGemClaimed", s.lastFreeGemClaimed);
        }
    };

    struct HomeFeatures {
        // SaveController fills this by position as {id, startAmount, level}, all int, so the order
        // must stay. Level 1 is the starting level, also for an entry whose text has no level.
        struct Quest {
            int id = 0;
            int startAmount = 0;
            int level = 1;

            template <class Self, class V>
            static void Fields(Self& s, V&& v) {
                v("id", s.id);
                v("startAmount", s.startAmount);
                v("level", s.level);
            }
        };

        // The boost dates are Unix seconds, so the default 0 reads as the start of 1970.
        std::int64_t boostGoldStartDate = 0;
        std::int64_t boostAttackStartDate = 0;
        std::int64_t boostHealthStartDate = 0;
        int luckyWheelAdsCount = 0;
        std::int64_t luckyWheelAdsDate = 0;
        std::int64_t dailyQuestUpdateShortDate = 0;
        std::vector<Quest> dailyQuests;
        std::vector<Quest> globalQuests;
        bool dailyMissionClaimed = false;

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            v("boostGoldStartDate", s.boostGoldStartDate);
            v("boostAttackStartDate", s.boostAttackStartDate);
            v("boostHealthStartDate", s.boostHealthStartDate);
            v("luckyWheelAdsCount", s.luckyWheelAdsCount);
            v("luckyWheelAdsDate", s.luckyWheelAdsDate);
            v("dailyQuestUpdateShortDate", s.dailyQuestUpdateShortDate);
            v("dailyQuests", s.dailyQuests);
            v("globalQuests", s.globalQuests);
            v("dailyMissionClaimed", s.dailyMissionClaimed);
        }
    };

    struct DailyReward {
        // Unix seconds of a midnight in UTC, so a multiple of 86400 when set through
        // SaveController.
        std::int64_t dailyRewardShortDate = 0;
        int days = 0;
        // SaveController adds an id only once, so the list works as a set.
        std::vector<int> claimRewardIdList;

        template <class Self, class V>
        static void Fields(Self& s, V&& v) {
            v("dailyRewardShortDate", s.dailyRewardShortDate);
            v("days", s.days);
            v("claimRewardIdList", s.claimRewardIdList);
        }
    };

    Player player;
    Inventory inventory;
    Adventure adventure;
    Upgrades upgrades;
    Evolve evolve;
    Tuto tuto;
    Shop shop;
    HomeFeatures homeFeatures;
    DailyReward dailyReward;

    template <class Self, class V>
    static void Fields(Self& s, V&& v) {
        v("player", s.player);
        v("inventory", s.inventory);
        v("adventure", s.adventure);
        v("upgrades", s.upgrades);
        v("evolve", s.evolve);
        v("tuto", s.tuto);
        v("shop", s.shop);
        v("homeFeatures", s.homeFeatures);
        v("dailyReward", s.dailyReward);
    }
};

}  // namespace selvane::keldwyn::core
