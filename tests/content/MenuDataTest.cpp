/*
 * Checks how the successes and the shop are read from menus.json and how bad values are refused.
 * Two tests write JSON text into a temporary copy of the minimal fixture, load that directory and
 * look at the resulting definitions or at the error list. The last test loads the shipped assets
 * instead and looks up each success's description in the string tables. kSuccess is the valid
 * entry that the fixture tests start from, and several error cases alter one piece of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/Content.h"
#include "content/data/Definitions.h"
#include "engine/loc/Localization.h"

namespace {

namespace fs = std::filesystem;
using namespace content;

const fs::path kMinimal = fs::path(KELDWYN_SOURCE_DIR) / "tests/content/fixtures/minimal";

// The minimal fixture's definitions with one more file holding the given menu sections.
class MenuFixture {
public:
    explicit MenuFixture(const std::string& menus) {
        // The counter keeps fixtures of one process apart, so the cases of the error table each
        // get their own directory.
        dir = fs::temp_directory_path() / ("keldwyn_menus_" + std::to_string(counter++) + "_" +
                                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        // Leftovers must go first: fs::copy without options reports an error when a target file
        // already exists. It also copies just the files directly inside data, not its
        // subdirectories.
        fs::remove_all(dir);
        fs::copy(kMinimal / "data", dir);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // a later Load reads the whole text.
        std::ofstream(dir / "menus.json") << menus;
    }
    // The directory goes with the object, so Load has to be called while the fixture is alive.
    ~MenuFixture() { fs::remove_all(dir); }
    DefinitionsResult Load() const { return LoadDefinitions(dir); }
    fs::path dir;

private:
    inline static int counter = 0;
};

// The error cases search this text for exact pieces such as "maxLevel": 5, so a change of spacing
// or value here has to be repeated there.
constexpr const char* kSuccess =
    R"({"name": "Orcs", "id": 6, "maxLevel": 5, "baseTargetValue": 10, "upgradeTargetValue": 5,
        "upgradeTargetValueType": "Sequence", "baseReward": 5, "upgradeReward": 2,
        "descriptionLS": {"table": "Successes", "entry": "orcs"}, "icon": "Skull"})";

TEST(MenuData, SuccessesAndTheShopAreReadInDataOrder) {
    const MenuFixture fixture(std::string(R"({"successes": [)") + kSuccess + R"(],
        "shop": {"goldPacks": [{"gemCost": 20, "goldMultiplicator": 10}, {"gemCost": 50, "goldMultiplicator": 2.5}],
                 "freeGems": [{"id": 1, "gemReward": 5}, {"id": 2, "gemReward": 10}]}})");
    const DefinitionsResult r = fixture.Load();
    // The value is absent when loading failed, so this stops the test before the dereference below
    // and prints the first error.
    ASSERT_TRUE(r.value) << (r.errors.empty() ? "" : r.errors.front());
    const MenuDefinitions& m = r.value->menus;
    ASSERT_EQ(m.successes.size(), 1u);
    EXPECT_EQ(m.successes[0].id, 6);
    // The file's text "Sequence" is held as the number 2 once loaded.
    EXPECT_EQ(m.successes[0].upgradeTargetValueType, 2);
    EXPECT_EQ(m.successes[0].descriptionLS.entry, "orcs");
    ASSERT_EQ(m.shop.goldPacks.size(), 2u);
    EXPECT_FLOAT_EQ(m.shop.goldPacks[1].goldMultiplicator, 2.5f);
    ASSERT_EQ(m.shop.freeGems.size(), 2u);
    EXPECT_EQ(m.shop.freeGems[1].gemReward, 10);
}

TEST(MenuData, EachProblemIsOneErrorNamingTheField) {
    const std::string success(kSuccess);
    // Wraps kSuccess in a document after replacing the first occurrence of from. The piece must be
    // present: otherwise find gives npos and replace throws std::out_of_range.
    const auto with = [&success](const std::string& from, const std::string& to) {
        std::string s = success;
        s.replace(s.find(from), from.size(), to);
        return R"({"successes": [)" + s + "]}";
    };
    struct Case {
        std::string json, expected;
    };
    // Each expected text starts with the path of the field at fault, indices counted from 0. In
    // the last case the ids are 1 and 3: index 1 must hold 1 + 1 = 2, so freeGems[1] is blamed.
    const Case cases[] = {
        {with(R"("id": 6)", R"("id": 13)"), "successes[0].id: must be a success kind from 1 to 12"},
        {with(R"("maxLevel": 5)", R"("maxLevel": 0)"), "successes[0].maxLevel: must be 1 or more"},
        {with(R"("baseTargetValue": 10)", R"("baseTargetValue": 0)"),
         "successes[0].baseTargetValue: must be 1 or more"},
        {with(R"("Sequence")", R"("Squared")"),
         "successes[0].upgradeTargetValueType: unknown value \"Squared\""},
        {with(R"("icon": "Skull")", R"("icon": "Skull", "colour": 1)"), "successes[0].colour: unknown field"},
        {R"({"successes": [)" + success + "," + success + "]}", "successes[1].id: duplicate success id 6"},
        {R"({"shop": {"goldPacks": [{"gemCost": 0, "goldMultiplicator": 10}], "freeGems": []}})",
         "shop.goldPacks[0].gemCost: must be 1 or more"},
        {R"({"shop": {"goldPacks": [{"gemCost": 5, "goldMultiplicator": -1}], "freeGems": []}})",
         "shop.goldPacks[0].goldMultiplicator: must be above 0"},
        {R"({"shop": {"goldPacks": [], "freeGems": [{"id": 1, "gemReward": 5}, {"id": 3, "gemReward": 5}]}})",
         "shop.freeGems[1].id: must be 2 (ids count up from 1)"},
    };
    for (const Case& c : cases) {
        const MenuFixture fixture(c.json);
        const DefinitionsResult r = fixture.Load();
        EXPECT_FALSE(r.value) << c.expected;
        // Exactly one error means that a single mistake brings no follow-on messages. The
        // assertion also protects the access to errors[0] below.
        ASSERT_EQ(r.errors.size(), 1u) << c.expected << ": " << (r.errors.empty() ? "" : r.errors.front());
        // A search rather than an equality, so the message may carry more text before the file
        // name or after the expected part.
        EXPECT_NE(r.errors[0].find("menus.json: " + c.expected), std::string::npos) << r.errors[0];
    }
}

// Every shipped success has its description in every language, with the target's place.
TEST(MenuData, TheShippedSuccessesAndShopAreComplete) {
    const ContentResult r = LoadContent(fs::path(KELDWYN_SOURCE_DIR) / "assets");
    ASSERT_NE(r.content, nullptr) << (r.errors.empty() ? "" : r.errors.front());
    const MenuDefinitions& m = r.content->definitions.menus;
    EXPECT_FALSE(m.successes.empty());
    EXPECT_FALSE(m.shop.goldPacks.empty());
    EXPECT_FALSE(m.shop.freeGems.empty());
    eng::loc::Localization strings;
    ASSERT_GE(strings.LoadDirectory((fs::path(KELDWYN_SOURCE_DIR) / "assets/strings").string()), 2);
    for (const SuccessDefinition& s : m.successes)
        for (const char* locale : {"en", "fr"}) {
            const auto text = strings.GetRaw(locale, s.descriptionLS.table, s.descriptionLS.entry);
            ASSERT_TRUE(text) << locale << " " << s.name;
            // The closing brace is left out of the search, so a placeholder with a format, such as
            // {0:N0}, counts as well as a plain {0}.
            EXPECT_NE(text->find("{0"), std::string::npos) << locale << " " << s.name;
        }
}

}  // namespace
