/*
 * Turns three JSON sections into the lists of a HomeGifts, checking their entries and recording
 * problems through JsonFields. The three readers share one shape: refuse the section when its list
 * already holds entries, fetch the array, then append the entries that pass. A rejected entry is
 * skipped and the loop goes on, so one load can report problems in several entries. The readers
 * return nothing; the caller learns of failures from the error list behind JsonFields.
 */
#include "content/data/GiftDefinitions.h"

#include <algorithm>
#include <string>

namespace content {

namespace {

// The index of a name here is cast straight to core::RewardType, so the order must match that
// enum's values.
const std::vector<std::string_view> kRewardTypes = {"Gold", "Gem", "LuckyTicket"};
// In the order of the benedictions' kinds, from 1.
const std::vector<std::string_view> kBenedictions = {"Gold", "Attack", "Health"};

// The readers pass whether their list already has entries, so a second section is refused instead
// of being appended to the first.
bool Defined(JsonFields& f, std::string_view section, bool already) {
    if (already) f.Error(section, "defined a second time");
    return already;
}

// A reward: its type and a whole amount above 0 (for gold, a factor of the gold of a victory).
std::optional<core::RewardData> ReadReward(JsonFields& f, const eng::Json& o, const std::string& path) {
    // Both fields are read before either is tested, so an entry with two faults gets two errors.
    const auto type = f.Enum(o, path, "type", kRewardTypes);
    const auto amount = f.Int(o, path, "amount");
    if (!type || !amount) return std::nullopt;
    if (*amount <= 0) {
        f.Error(JsonFields::Join(path, "amount"), "must be above 0");
        return std::nullopt;
    }
    return core::RewardData{static_cast<core::RewardType>(*type), *amount};
}

}  // namespace

void ReadBenedictions(JsonFields& f, const eng::Json& json, HomeGifts& gifts) {
    if (Defined(f, "benedictions", !gifts.benedictions.empty())) return;
    const eng::Json* list = f.Array(json, "", "benedictions");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = JsonFields::Index("benedictions", i);
        const eng::Json& entry = (*list)[i];
        const auto known = entry.is_string() ? std::find(kBenedictions.begin(), kBenedictions.end(),
                                                         entry.get<std::string>())
                                             : kBenedictions.end();
        if (known == kBenedictions.end()) {
            f.Error(path, "expected one of Gold, Attack, Health");
            continue;
        }
        // Index 0 becomes kind 1, so "Attack", at index 1, is stored as 2.
        const int kind = static_cast<int>(known - kBenedictions.begin()) + 1;
        if (std::find(gifts.benedictions.begin(), gifts.benedictions.end(), kind) !=
            gifts.benedictions.end()) {
            f.Error(path, "listed twice");
            continue;
        }
        gifts.benedictions.push_back(kind);
    }
}

void ReadDailyRewards(JsonFields& f, const eng::Json& json, HomeGifts& gifts) {
    if (Defined(f, "dailyRewards", !gifts.dailyRewards.empty())) return;
    const eng::Json* list = f.Array(json, "", "dailyRewards");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = JsonFields::Index("dailyRewards", i);
        if (!f.Object((*list)[i], path, {"type", "amount"})) continue;
        if (auto reward = ReadReward(f, (*list)[i], path)) gifts.dailyRewards.push_back(*reward);
    }
}

void ReadLuckyWheel(JsonFields& f, const eng::Json& json, HomeGifts& gifts) {
    if (Defined(f, "luckyWheel", !gifts.luckyWheel.empty())) return;
    const eng::Json* list = f.Array(json, "", "luckyWheel");
    if (!list) return;
    float total = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = JsonFields::Index("luckyWheel", i);
        const eng::Json& o = (*list)[i];
        if (!f.Object(o, path, {"chance", "type", "amount", "goldMultiplicator"})) continue;
        const auto chance = f.Float(o, path, "chance");
        const auto type = f.Enum(o, path, "type", kRewardTypes);
        if (!chance || !type) continue;
        if (*chance <= 0) {
            f.Error(JsonFields::Join(path, "chance"), "must be above 0");
            continue;
        }
        // Starts with amount 0 and multiplier 1: a gold segment replaces the multiplier and keeps
        // the 0, another type replaces the reward and keeps the 1.
        WheelSegment segment{*chance, {static_cast<core::RewardType>(*type), 0}, 1};
        // A gold segment pays by the stage won; the others pay what they show.
        if (segment.reward.type == core::RewardType::Gold) {
            const auto multiplier = f.Float(o, path, "goldMultiplicator");
            if (!multiplier) continue;
            if (*multiplier <= 0) {
                f.Error(JsonFields::Join(path, "goldMultiplicator"), "must be above 0");
                continue;
            }
            segment.goldMultiplicator = *multiplier;
        } else {
            // Reads the type a second time, but it is already known to be valid, so only the
            // amount can add an error here.
            auto reward = ReadReward(f, o, path);
            if (!reward) continue;
            segment.reward = *reward;
        }
        total += segment.chance;
        gifts.luckyWheel.push_back(segment);
    }
    // Only segments that passed are in the sum: 60 and 50 give 110 and an error, while a sum below
    // 100 is accepted.
    if (total > 100) f.Error("luckyWheel", "the chances add up to more than 100");
}

}  // namespace content
