/*
 * Checks the loader of game definitions on a small fixture and on the shipped assets. The fixture
 * is first loaded as it stands; then a table of edits breaks it one rule at a time, each on a
 * fresh temporary copy, and the loader must report exactly one error that names the file and the
 * field. Two further tests break whole files or the link from a level to its waves. The last two
 * load the real assets and check that the battle has the units, towers, boosts, level and texts it
 * needs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/Content.h"
#include "content/data/Definitions.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Json.h"

namespace {

namespace fs = std::filesystem;
using namespace content;

const fs::path kMinimal = fs::path(KELDWYN_SOURCE_DIR) / "tests/content/fixtures/minimal";

// A copy of the minimal fixture in a temp dir, with one edit applied to its definitions.
class EditedFixture {
public:
    // Only defs.json goes through the edit; the levels are copied unchanged. The counter gives
    // each fixture of a run its own directory.
    explicit EditedFixture(const std::function<void(eng::Json&)>& edit) {
        dir = fs::temp_directory_path() /
              ("keldwyn_defs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(counter++));
        // Clears what an interrupted run may have left under the same name.
        fs::remove_all(dir);
        // Creates the parent directory too, which the copy of the levels needs. That copy takes
        // the files directly in the folder, not its subfolders.
        fs::create_directories(dir / "data");
        fs::copy(kMinimal / "levels", dir / "levels");
        std::ifstream in(kMinimal / "data/defs.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The fixture has to be valid JSON: the parsed value is used without a check.
        eng::Json json = *eng::ParseJson(text).value;
        edit(json);
        // The unnamed stream is closed at the end of the statement, so the file is complete when
        // the constructor returns.
        std::ofstream(dir / "data/defs.json") << json.dump(2);
    }
    ~EditedFixture() { fs::remove_all(dir); }
    fs::path dir;

private:
    inline static int counter = 0;
};

TEST(Definitions, TheMinimalFixtureLoadsWithItsCataloguesResolved) {
    const DefinitionsResult r = LoadDefinitions(kMinimal / "data");
    ASSERT_TRUE(r.value) << (r.errors.empty() ? "" : r.errors.front());
    const Definitions& d = *r.value;
    ASSERT_EQ(d.soDatabase.soldierSOList.size(), 1u);
    // Compares pointers: the catalogue must share the very object held in `units`, not an equal
    // copy.
    EXPECT_EQ(d.soDatabase.soldierSOList[0], d.units.at("Footman"));
    EXPECT_EQ(d.soDatabase.towerSOList[0]->upgradeId, 0);
    EXPECT_EQ(d.soDatabase.boostList[0]->type, core::EBoostType::BenedictionAttack);
    EXPECT_EQ(d.waveManager.knightSO, d.units.at("Grunt"));
    // Uses at() throughout, so a missing wave or character throws and fails the test instead of
    // reading past the end.
    const core::WaveCharacter& c = d.waves.at("W")->waves.at(0).waveCharacterList.at(0);
    EXPECT_EQ(c.characterType, core::ESoliderType::Knight);
    EXPECT_EQ(c.amount, 2);
    EXPECT_TRUE(c.isBoss);
    EXPECT_EQ(c.armor, 1);
}

// The fixture's tower turned into a barracks of one footman every 10 s.
void AsBarracks(eng::Json& tower) {
    // The attack has to go, because a barracks that keeps one is an error in itself and would add
    // to the one a case is after.
    tower.erase("attackMethod");
    tower.erase("projectile");
    tower["barracks"] = {{"soldierIds", {1}}, {"spawnDuration", 10}};
}

// A copy of the fixture's tower under another name and id, on branch `upgradeId`.
eng::Json Upgrade(const eng::Json& defs, const char* name, int id, int upgradeId) {
    // Copies the tower as it is at the time of the call. The cases below add their copies before
    // they fill in `upgrades`, so the copies carry no upgrades of their own.
    eng::Json tower = defs["towers"][0];
    tower["name"] = name;
    tower["id"] = id;
    tower["upgradeId"] = upgradeId;
    return tower;
}

// Each edit has to break a single rule. One that upsets two fails the count of errors, so a new
// case may need further changes to stay valid everywhere else.
TEST(Definitions, EachProblemIsOneErrorNamingTheFileAndTheField) {
    struct Case {
        // Printed when a check fails, since the cases share one loop.
        const char* what;
        std::function<void(eng::Json&)> edit;
        // Looked for as a part of the message, so it may stop early: "expected an integer" also
        // matches a message that goes on with ", got string".
        const char* expected;
    };
    const Case cases[] = {
        {"unknown field", [](eng::Json& j) { j["units"][0]["speed"] = 3; }, "units[0].speed: unknown field"},
        {"unknown section", [](eng::Json& j) { j["heroes"] = eng::Json::array(); }, "heroes: unknown field"},
        {"wrong type", [](eng::Json& j) { j["units"][1]["health"] = "lots"; },
         "units[1].health: expected an integer, got string"},
        {"fraction for an integer", [](eng::Json& j) { j["towers"][0]["damage"] = 1.5; },
         "towers[0].damage: expected an integer"},
        {"missing field", [](eng::Json& j) { j["skills"][0].erase("duration"); },
         "skills[0].duration: missing field"},
        {"soldier id of 100", [](eng::Json& j) { j["units"][0]["id"] = 100; },
         "units[0].id: a soldier id must be below 100"},
        {"tower id below 100", [](eng::Json& j) { j["towers"][0]["id"] = 99; },
         "towers[0].id: a tower id must be 100 or more"},
        {"duplicate boost id",
         [](eng::Json& j) {
             // The new boost has a name of its own, so that the id is all that clashes.
             j["boosts"].push_back({{"name", "Other"}, {"id", 101}, {"type", "GoldBoost"}, {"value", 1}});
         },
         "boosts[1].id: duplicate id 101"},
        {"duplicate name", [](eng::Json& j) { j["units"].push_back(j["units"][0]); },
         "units[2].name: duplicate name \"Footman\""},
        {"unknown enumerator", [](eng::Json& j) { j["boosts"][0]["type"] = "Haste"; },
         "boosts[0].type: unknown value \"Haste\""},
        {"unresolved catalogue entry", [](eng::Json& j) { j["soDatabase"]["soldierSOList"][0] = "Paladin"; },
         "soDatabase.soldierSOList[0]: no unit named \"Paladin\""},
        {"unresolved wave unit", [](eng::Json& j) { j["waveManager"]["mageSO"] = "Shaman"; },
         "waveManager.mageSO: no unit named \"Shaman\""},
        {"team ids clash", [](eng::Json& j) { j["soDatabase"]["soldierSOList"].push_back("Grunt"); },
         "soDatabase.soldierSOList[1]: id 1 of \"Grunt\" is also the id of \"Footman\""},
        {"unknown attack method", [](eng::Json& j) { j["units"][0]["attackMethod"] = "Archer"; },
         "units[0].attackMethod: unknown value \"Archer\""},
        {"missing attack method", [](eng::Json& j) { j["towers"][0].erase("attackMethod"); },
         "towers[0].attackMethod: missing field"},
        {"ranged without projectile", [](eng::Json& j) { j["units"][1]["attackMethod"] = "Ranged"; },
         "units[1].projectile: missing field"},
        {"projectile of a melee unit", [](eng::Json& j) { j["units"][0]["projectile"] = "Arrow"; },
         "units[0].projectile: only a Ranged, MultiShot or Rain attack fires a projectile, not Melee"},
        {"unknown projectile", [](eng::Json& j) { j["towers"][0]["projectile"] = "Rock"; },
         "towers[0].projectile: unknown value \"Rock\""},
        {"title as a plain key", [](eng::Json& j) { j["units"][0]["titleLS"] = "Units/Footman/Title"; },
         "units[0].titleLS: expected an object, got string"},
        {"title without an entry", [](eng::Json& j) { j["units"][0]["titleLS"]["entry"] = ""; },
         "units[0].titleLS: needs a table and an entry name"},
        {"unknown tower model", [](eng::Json& j) { j["towers"][0]["model"] = "Castle"; },
         "towers[0].model: unknown value \"Castle\""},
        {"too many archers", [](eng::Json& j) { j["towers"][0]["archers"] = 5; },
         "towers[0].archers: must be 0 to 4"},
        {"a barracks that also shoots",
         [](eng::Json& j) {
             // Only the projectile is removed. The attack method stays beside the barracks and is
             // the one thing left to complain about.
             j["towers"][0].erase("projectile");
             j["towers"][0]["barracks"] = {{"soldierIds", {1}}, {"spawnDuration", 10}};
         },
         "towers[0].attackMethod: a barracks sends soldiers: it has no attackMethod"},
        {"a barracks without a period",
         [](eng::Json& j) {
             // The tower is first made a valid barracks, so the period of 0 is the only mistake.
             AsBarracks(j["towers"][0]);
             j["towers"][0]["barracks"]["spawnDuration"] = 0;
         },
         "towers[0].barracks.spawnDuration: must be above 0"},
        {"a barracks soldier the Orcs lack",
         [](eng::Json& j) {
             // Scout is a copy of the first unit with id 2, and it joins the soldier catalogue, so
             // ids 1 and 2 both resolve there. The Orc side, taken from waveManager, has 1 but not
             // 2, which puts the error on index 1 of soldierIds.
             eng::Json scout = j["units"][0];
             scout["name"] = "Scout";
             scout["id"] = 2;
             j["units"].push_back(scout);
             j["soDatabase"]["soldierSOList"].push_back("Scout");
             AsBarracks(j["towers"][0]);
             j["towers"][0]["barracks"]["soldierIds"] = {1, 2};
         },
         "towers[0].barracks.soldierIds[1]: no Orc soldier with id 2 in waveManager"},
        {"unknown upgrade", [](eng::Json& j) { j["towers"][0]["upgrades"] = {"Castle"}; },
         "towers[0].upgrades[0]: no tower named \"Castle\""},
        {"an upgrade into a base tower",
         [](eng::Json& j) {
             // An upgradeId of 0 marks a base tower. "Other" is valid by itself, and becomes an
             // error only once the first tower names it as an upgrade.
             j["towers"].push_back(Upgrade(j, "Other", 101, 0));
             j["towers"][0]["upgrades"] = {"Other"};
         },
         "towers[0].upgrades[0]: \"Other\" is a base tower (upgradeId 0)"},
        {"two upgrades of one branch",
         [](eng::Json& j) {
             // Ids and names differ and both towers sit on branch 1. The first entry takes the
             // branch, so the error falls on the second, index 1.
             j["towers"].push_back(Upgrade(j, "Up1", 110, 1));
             j["towers"].push_back(Upgrade(j, "Up2", 111, 1));
             j["towers"][0]["upgrades"] = {"Up1", "Up2"};
         },
         "towers[0].upgrades[1]: a second upgrade of branch 1"},
        {"upgrades that loop",
         [](eng::Json& j) {
             // The towers are now Tower, Up1 and Up2 at indexes 0, 1 and 2. Following the upgrades
             // from Tower leads to Up1, then Up2, then Up1 again, so the error is placed on the
             // link that closes the loop, in towers[2].
             j["towers"].push_back(Upgrade(j, "Up1", 110, 1));
             j["towers"].push_back(Upgrade(j, "Up2", 111, 1));
             j["towers"][0]["upgrades"] = {"Up1"};
             j["towers"][1]["upgrades"] = {"Up2"};
             j["towers"][2]["upgrades"] = {"Up1"};
         },
         "towers[2].upgrades[0]: the upgrades loop back: Tower -> Up1 -> Up2 -> Up1"},
        {"an upgrade offered on an empty point", [](eng::Json& j) { j["towers"][0]["upgradeId"] = 2; },
         "soDatabase.towerSOList[0]: \"Tower\" is an upgrade (upgradeId 2)"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each case starts from an unedited fixture and its
        // directory is gone before the next.
        EditedFixture fixture(c.edit);
        const DefinitionsResult r = LoadDefinitions(fixture.dir / "data");
        EXPECT_FALSE(r.value) << c.what;
        // An assertion rather than an expectation, because the lines below read errors[0]. A wrong
        // count therefore ends the test at that case, and later ones are not run.
        ASSERT_EQ(r.errors.size(), 1u) << c.what << ": " << (r.errors.empty() ? "" : r.errors.front());
        EXPECT_NE(r.errors[0].find((fixture.dir / "data/defs.json").string() + ": "), std::string::npos)
            << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.expected), std::string::npos) << c.what << ": " << r.errors[0];
    }
}

TEST(Definitions, MalformedJsonAndABadLevelReferenceRejectTheContent) {
    {
        // The empty edit leaves the definitions valid, so the truncated file added beside them is
        // what gets the content rejected.
        EditedFixture fixture([](eng::Json&) {});
        std::ofstream(fixture.dir / "data/broken.json") << "{\"units\": [";
        const ContentResult r = LoadContent(fixture.dir);
        EXPECT_EQ(r.content, nullptr);
        // The number of errors is left open here, unlike in the table above; only the first one is
        // checked.
        ASSERT_FALSE(r.errors.empty());
        EXPECT_NE(r.errors[0].find("broken.json: not valid JSON"), std::string::npos) << r.errors[0];
    }
    {
        // The definitions still hold together after the renaming, but Level1.json goes on asking
        // for "W". The error shows up when the levels are loaded and names the level's file.
        EditedFixture fixture([](eng::Json& j) { j["waves"][0]["name"] = "Renamed"; });
        const ContentResult r = LoadContent(fixture.dir);
        EXPECT_EQ(r.content, nullptr);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find("Level1.json: waveSO: no wave definition named \"W\""), std::string::npos)
            << r.errors[0];
    }
}

TEST(Definitions, TheShippedDataIsValidAndHoldsWhatTheBattleNeeds) {
    const ContentResult r = LoadContent(fs::path(KELDWYN_SOURCE_DIR) / "assets");
    ASSERT_NE(r.content, nullptr) << (r.errors.empty() ? "" : r.errors.front());
    const Definitions& d = r.content->definitions;
    std::vector<int> soldierIds;
    for (const auto& u : d.soDatabase.soldierSOList)
        soldierIds.push_back(u->id);
    // Compares the order as well as the ids, so moving an entry in the catalogue fails this line.
    EXPECT_EQ(soldierIds, (std::vector<int>{1, 2, 3, 4}));
    for (const auto& unit :
         {d.waveManager.archerSO, d.waveManager.knightSO, d.waveManager.mageSO, d.waveManager.spearSO})
        EXPECT_NE(unit, nullptr);
    // One tower with upgradeId 0 is enough; without any, nothing could be built on an empty point,
    // as upgrades are refused there.
    bool baseTower = false;
    for (const auto& t : d.soDatabase.towerSOList)
        baseTower = baseTower || t->upgradeId == 0;
    EXPECT_TRUE(baseTower);
    for (int id : {9, 101, 102}) {
        bool found = false;
        for (const auto& b : d.soDatabase.boostList)
            found = found || b->id == id;
        EXPECT_TRUE(found) << "boost " << id;
    }
    bool level1 = false;
    // One level must meet both conditions: an id of 1 without a resolved wave definition does not
    // count.
    for (const auto& l : r.content->levels)
        level1 = level1 || (l.id == 1 && l.waveSO);
    EXPECT_TRUE(level1);
}

// What a unit does and what it is called come from its data, never from its asset name.
TEST(Definitions, EveryShippedUnitNamesItsAttackAndHasItsTextsInEveryLocale) {
    const ContentResult r = LoadContent(fs::path(KELDWYN_SOURCE_DIR) / "assets");
    ASSERT_NE(r.content, nullptr);
    const Definitions& d = r.content->definitions;
    // Equal sizes stand for one attack per unit; a unit left without one would make the first map
    // smaller.
    EXPECT_EQ(d.unitAttacks.size(), d.units.size());
    // Every tower names its attack, but a barracks, which sends soldiers instead.
    for (const auto& [name, tower] : d.towers)
        EXPECT_NE(d.towerAttacks.contains(name), d.towerBuilds.at(name).barracks.has_value()) << name;
    EXPECT_EQ(d.unitAttacks.at("HumanMage").method, AttackKind::Lightning);
    EXPECT_EQ(d.unitAttacks.at("OrcMage").projectile, ProjectileKind::Fireball);
    EXPECT_EQ(d.towerAttacks.at("CannonTower").projectile, ProjectileKind::CannonBall);
    eng::loc::Localization strings;
    // The 2 goes with the two locales in the loop below, so the number and that list change
    // together.
    ASSERT_EQ(strings.LoadDirectory(KELDWYN_SOURCE_DIR "/assets/strings"), 2);
    // Plain pointers are enough, as `r` owns the definitions until the test ends. Towers join the
    // same list because they share the base type that holds the title and description.
    std::vector<const ::UnitSO*> all;
    for (const auto& [name, unit] : d.units)
        all.push_back(unit.get());
    for (const auto& [name, tower] : d.towers)
        all.push_back(tower.get());
    // Four lookups for each unit or tower: title and description, each in English and French. A
    // failure prints the locale, table and entry, which is enough to find the missing text.
    for (const ::UnitSO* unit : all)
        for (const eng::loc::LocalizedString& text : {unit->titleLS, unit->descriptionLS})
            for (const char* locale : {"en", "fr"})
                EXPECT_TRUE(strings.GetRaw(locale, text.table, text.entry))
                    << locale << " " << text.table << "/" << text.entry;
}

}  // namespace
