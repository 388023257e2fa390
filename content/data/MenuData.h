#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/data/JsonFields.h"
#include "engine/loc/Localization.h"

// The designers' data of the home scene's successes and shop (sections `successes` and `shop` of
// assets/data).
namespace content {

// One lifetime success: the counter it follows (by id), its levels' targets and gem rewards.
struct SuccessDefinition {
    std::string name;
    int id = 0;
    int maxLevel = 1;
    int baseTargetValue = 1;
    int upgradeTargetValue = 0;
    // 0 Static, 1 Linear, 2 Sequence.
    int upgradeTargetValueType = 1;
    int baseReward = 0;
    int upgradeReward = 0;
    // Its text takes the target as "0".
    eng::loc::LocalizedString descriptionLS;
    std::string icon;
};

struct GoldPackDefinition {
    int gemCost = 0;
    // The pack's gold in victories at the last stage won.
    float goldMultiplicator = 1;
};

struct FreeGemDefinition {
    int id = 0;
    int gemReward = 0;
};

struct ShopDefinition {
    std::vector<GoldPackDefinition> goldPacks;
    // In claim order, ids from 1 without gaps.
    std::vector<FreeGemDefinition> freeGems;
};

struct MenuDefinitions {
    std::vector<SuccessDefinition> successes;
    ShopDefinition shop;
    // The file that defined the shop, once.
    std::optional<std::string> shopFile;
};

// Each reads its section of one file into `out`, recording one error per problem.
void ReadSuccesses(JsonFields& f, const eng::Json& json, MenuDefinitions& out);
void ReadShop(JsonFields& f, const eng::Json& json, MenuDefinitions& out);

}  // namespace content
