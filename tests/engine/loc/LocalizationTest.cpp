/*
 * Tests loading string tables, choosing a locale, formatting messages with named arguments and
 * refreshing bound text. LocFixture loads the source tree's strings into a world, while the tests
 * of bad data give a bare Localization their own JSON. A lookup tries the selected locale, then
 * English, and at last returns "table/key", so a caller gets some text even when an entry is
 * absent. Selecting a locale notifies listeners and refreshes the active LocalizedText binders,
 * which write to the Text on their object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"

namespace {

using eng::loc::Localization;

struct LocFixture {
    eng::World world;
    Localization& loc = Localization::Install(world);
    // The result counts locales, not files. The path is joined by literal concatenation, so the
    // macro must expand to a string literal.
    LocFixture() { EXPECT_EQ(loc.LoadDirectory(KELDWYN_SOURCE_DIR "/assets/strings"), 2); }
};

TEST(Localization, NamedVariablesInTwoLocales) {
    LocFixture f;
    ASSERT_TRUE(f.loc.SetSelectedLocale("en"));
    // The type matters: the integer is grouped by the locale's rules, 1250 becoming "1,250", while
    // the string goes in as it is.
    const eng::loc::Arguments args{{"0", std::int64_t{1250}}, {"1", std::string("3")}};
    EXPECT_EQ(f.loc.GetString("Menu", "reward", args), "You won 1,250 gold and 3 gems!");
    // Locale codes match regardless of case.
    ASSERT_TRUE(f.loc.SetSelectedLocale("FR"));
    // U+202F is the narrow no-break space that French uses between groups of digits. The escape
    // takes exactly four hex digits, so the "250" behind it stays text.
    EXPECT_EQ(f.loc.GetString("Menu", "reward", args),
              "Vous avez gagné 1\u202f250 pièces d'or et 3 gemmes !");
    EXPECT_EQ(f.loc.FormatNumber(1234.5), "1\u202f234,5");
    EXPECT_EQ(f.loc.FindLocale("fr")->DisplayName(), "français");
    EXPECT_EQ(f.loc.FindLocale("en")->DisplayName(), "English");
}

TEST(Localization, BoundTextFollowsTheLocaleAndItsArguments) {
    LocFixture f;
    f.loc.SetSelectedLocale("en");
    auto& o = f.world.Create("label");
    auto& text = o.Add<eng::ui::Text>();
    auto& binder = o.Add<eng::loc::LocalizedText>();
    std::vector<std::string> updates;
    binder.onUpdateString.Add([&](const std::string& s) { updates.push_back(s); });
    binder.SetLocalizedString({"Menu", "level", {{"0", std::int64_t{3}}}});
    EXPECT_EQ(text.text, "Level 3");
    f.loc.SetSelectedLocale("fr");
    EXPECT_EQ(text.text, "Niveau 3");
    // Changing one argument refreshes the text at once, in the locale now selected.
    binder.SetArgument("0", std::int64_t{4});
    EXPECT_EQ(text.text, "Niveau 4");

    o.SetActive(false);
    f.loc.SetSelectedLocale("en");
    EXPECT_EQ(text.text, "Niveau 4") << "a hidden binder waits";
    // Activation catches up with what was missed while hidden: the English text with the argument
    // 4. It adds a single update, so the list below has four entries.
    o.SetActive(true);
    EXPECT_EQ(text.text, "Level 4");
    EXPECT_EQ(updates, (std::vector<std::string>{"Level 3", "Niveau 3", "Niveau 4", "Level 4"}));
}

TEST(Localization, StartLocaleFromPreferenceThenDeviceThenEnglish) {
    struct Case {
        const char* saved;  // nullptr: no preference
        const char* device;
        const char* expected;
    };
    // The device names its language in words: "French" is recognised, while the code "fr_FR" is
    // not and ends in English.
    const Case cases[] = {
        {"FR", "English", "fr"},   {"de", "French", "fr"},  // a saved locale without strings is passed over
        {nullptr, "French", "fr"}, {nullptr, "fr_FR", "en"}, {nullptr, "Japanese", "en"},
    };
    for (const Case& c : cases) {
        // A fresh world and Localization for each case, so no earlier selection carries over.
        LocFixture f;
        eng::MemoryPreferences prefs;
        if (c.saved) prefs.SetString(Localization::kPreferenceKey, c.saved);
        int changes = 0;
        // Added before the start locale is chosen, to show that listeners hear once of the final
        // choice and not of a saved locale that was passed over.
        f.loc.SelectedLocaleChanged.Add([&](const eng::loc::Locale&) { ++changes; });
        f.loc.SelectStartLocale(&prefs, c.device);
        ASSERT_NE(f.loc.SelectedLocale(), nullptr);
        EXPECT_EQ(f.loc.SelectedLocale()->code, c.expected) << (c.saved ? c.saved : "-") << " " << c.device;
        EXPECT_EQ(changes, 1);
    }
}

TEST(Localization, BadDataIsLoggedAndFallsBack) {
    eng::LogCapture log;
    Localization loc;
    // One entry that is not text rejects the whole document, so "de" never becomes available and
    // cannot be selected below.
    EXPECT_FALSE(loc.LoadJson("{\"locale\": \"de\", \"tables\": {\"Menu\": {\"play\": 3}}}", "de.json"));
    EXPECT_FALSE(loc.LoadJson("not json", "x.json"));
    EXPECT_TRUE(
        loc.LoadJson(R"({"locale": "en", "tables": {"Menu": {"play": "Play", "bad": "{0"}}})", "en.json"));
    // An empty table is valid and still makes French a locale, which forces the lookups below to
    // fall back.
    EXPECT_TRUE(loc.LoadJson(R"({"locale": "fr", "tables": {"Menu": {}}})", "fr.json"));
    EXPECT_EQ(loc.AvailableLocales().size(), 2u);
    EXPECT_FALSE(loc.SetSelectedLocale("de"));
    loc.SetSelectedLocale("fr");
    EXPECT_EQ(loc.GetString("Menu", "play"), "Play") << "missing in French: English";
    EXPECT_EQ(loc.GetString("Menu", "gone"), "Menu/gone");
    // The unclosed placeholder passes loading and fails only in formatting, where the raw pattern
    // is returned.
    EXPECT_EQ(loc.GetString("Menu", "bad"), "{0");
    EXPECT_GE(log.Count(eng::LogLevel::Error, "localisation"), 5u);
}

// A folder per locale, a file per table: tables of one locale join, and a bad file costs only itself.
TEST(Localization, TableFilesOfALocaleFolderJoinAndABadOneIsSkipped) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "keldwyn_loc_tables";
    // An assertion that fails further down returns before the clean-up at the end, so files left
    // by an earlier run are cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir / "en");
    fs::create_directories(dir / "fr");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // LoadDirectory reads them.
    std::ofstream(dir / "en" / "Menu.json") << R"({"play": "Play"})";
    std::ofstream(dir / "en" / "Shop.json") << R"({"buy": "Buy"})";
    std::ofstream(dir / "fr" / "Menu.json") << R"({"play": "Jouer"})";
    std::ofstream(dir / "fr" / "Shop.json") << R"({"buy": 3})";
    std::ofstream(dir / "fr" / "notes.txt") << "not a table";
    eng::LogCapture log;
    Localization loc;
    // Both folders count as locales: French keeps its good Menu table although Shop is skipped,
    // and the .txt file is no table.
    EXPECT_EQ(loc.LoadDirectory(dir.string()), 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Shop.json skipped: entry \"Shop/buy\" is not text"), 1u);
    ASSERT_TRUE(loc.SetSelectedLocale("fr"));
    EXPECT_EQ(loc.GetString("Menu", "play"), "Jouer");
    EXPECT_EQ(loc.GetString("Shop", "buy"), "Buy") << "the skipped French table falls back to English";
    fs::remove_all(dir);
}

}  // namespace
