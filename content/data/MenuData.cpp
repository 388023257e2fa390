/*
 * Fills the successes and the shop of a MenuDefinitions from JSON, checking entries one by one.
 * Fields are read first, then their limits are tested, and an entry is appended only when all of
 * its parts passed. Successes add up over repeated calls on the same output, with ids kept unique
 * across them, while the shop may be defined once. Rejected entries leave an error in JsonFields
 * and do not stop the loop.
 */
#include "content/data/MenuData.h"

#include <algorithm>

namespace content {

namespace {

// The index of the name is what a success stores as its type, so the order matters to whoever
// reads it.
const std::vector<std::string_view> kTargetTypes{"Static", "Linear", "Sequence"};
// The success ids the game has a counter for.
constexpr int kFirstSuccessId = 1, kLastSuccessId = 12;

// Tests a lower bound of `least`, which may be 0. An absent value gives false without a new
// message, because the read has already recorded one.
bool Positive(JsonFields& f, const std::string& path, std::string_view key, const std::optional<int>& v,
              int least) {
    if (!v) return false;
    if (*v < least) {
        f.Error(JsonFields::Join(path, key), "must be " + std::to_string(least) + " or more");
        return false;
    }
    return true;
}

}  // namespace

void ReadSuccesses(JsonFields& f, const eng::Json& json, MenuDefinitions& out) {
    const eng::Json* list = f.Array(json, "", "successes");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string path = JsonFields::Index("successes", i);
        const eng::Json& o = (*list)[i];
        if (!f.Object(o, path,
                      {"name", "id", "maxLevel", "baseTargetValue", "upgradeTargetValue",
                       "upgradeTargetValueType", "baseReward", "upgradeReward", "descriptionLS", "icon"}))
            continue;
        const auto name = f.String(o, path, "name");
        const auto id = f.Int(o, path, "id");
        const auto maxLevel = f.Int(o, path, "maxLevel");
        const auto base = f.Int(o, path, "baseTargetValue");
        const auto upgrade = f.Int(o, path, "upgradeTargetValue");
        const auto type = f.Enum(o, path, "upgradeTargetValueType", kTargetTypes);
        const auto baseReward = f.Int(o, path, "baseReward");
        const auto upgradeReward = f.Int(o, path, "upgradeReward");
        const auto description = f.LocalizedString(o, path, "descriptionLS");
        const auto icon = f.String(o, path, "icon");
        // Covers the fields without a numeric limit; id is left out and tested on its own further
        // down.
        bool ok = name && type && description && icon;
        // The call stands before `&& ok` so that it runs even when ok is already false. The other
        // way round, short-circuiting would hide the later errors.
        ok = Positive(f, path, "maxLevel", maxLevel, 1) && ok;
        ok = Positive(f, path, "baseTargetValue", base, 1) && ok;
        ok = Positive(f, path, "upgradeTargetValue", upgrade, 0) && ok;
        ok = Positive(f, path, "baseReward", baseReward, 0) && ok;
        ok = Positive(f, path, "upgradeReward", upgradeReward, 0) && ok;
        if (id && (*id < kFirstSuccessId || *id > kLastSuccessId)) {
            f.Error(JsonFields::Join(path, "id"), "must be a success kind from 1 to 12");
            ok = false;
        }
        // Compares with the accepted successes only, so an id whose first entry was rejected can
        // still be used by a later one.
        if (id && std::any_of(out.successes.begin(), out.successes.end(),
                              [&](const SuccessDefinition& s) { return s.id == *id; })) {
            f.Error(JsonFields::Join(path, "id"), "duplicate success id " + std::to_string(*id));
            ok = false;
        }
        // From here on all ten fields hold a value, which the dereferences below rely on: ok
        // vouches for nine of them and the id is tested here.
        if (!ok || !id) continue;
        out.successes.push_back({*name, *id, *maxLevel, *base, *upgrade, *type, *baseReward, *upgradeReward,
                                 *description, *icon});
    }
}

void ReadShop(JsonFields& f, const eng::Json& json, MenuDefinitions& out) {
    if (out.shopFile) {
        f.Error("shop", "defined a second time (first in " + *out.shopFile + ")");
        return;
    }
    // Recorded before the contents are checked, so a second shop is refused even when the first
    // one had errors.
    out.shopFile = f.File();
    // Indexed directly, without the missing-field check of the other reads: the caller must make
    // sure that the key "shop" exists.
    const eng::Json& o = json["shop"];
    if (!f.Object(o, "shop", {"goldPacks", "freeGems"})) return;
    // The two lists are independent: a missing or malformed goldPacks is reported, and freeGems is
    // still read.
    if (const eng::Json* packs = f.Array(o, "shop", "goldPacks")) {
        for (std::size_t i = 0; i < packs->size(); ++i) {
            const std::string path = JsonFields::Index("shop.goldPacks", i);
            const eng::Json& p = (*packs)[i];
            if (!f.Object(p, path, {"gemCost", "goldMultiplicator"})) continue;
            const auto cost = f.Int(p, path, "gemCost");
            const auto multiplier = f.Float(p, path, "goldMultiplicator");
            bool ok = Positive(f, path, "gemCost", cost, 1);
            if (multiplier && *multiplier <= 0) {
                f.Error(JsonFields::Join(path, "goldMultiplicator"), "must be above 0");
                ok = false;
            }
            // ok says nothing about an absent multiplier, so it is tested again before being
            // dereferenced.
            if (ok && multiplier) out.shop.goldPacks.push_back({*cost, *multiplier});
        }
    }
    if (const eng::Json* gems = f.Array(o, "shop", "freeGems")) {
        for (std::size_t i = 0; i < gems->size(); ++i) {
            const std::string path = JsonFields::Index("shop.freeGems", i);
            const eng::Json& g = (*gems)[i];
            if (!f.Object(g, path, {"id", "gemReward"})) continue;
            const auto id = f.Int(g, path, "id");
            const auto reward = f.Int(g, path, "gemReward");
            bool ok = Positive(f, path, "gemReward", reward, 1);
            // Claimed strictly in order: the ids count up from 1.
            const int expected = static_cast<int>(i) + 1;
            // The expected id comes from the position in the array, not from the number of entries
            // accepted. With ids 1, 5, 3 only the second is wrong, as it must be 2; the third
            // still matches.
            if (id && *id != expected) {
                f.Error(JsonFields::Join(path, "id"),
                        "must be " + std::to_string(expected) + " (ids count up from 1)");
                ok = false;
            }
            if (ok && id) out.shop.freeGems.push_back({*id, *reward});
        }
    }
}

}  // namespace content
