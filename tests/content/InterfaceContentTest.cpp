/*
 * Builds the shipped scenes in a test world and checks that what they refer to can be found: card
 * and reward templates, unit pictures, translated texts, sound clips and web pages. Most tests
 * share a fixture that installs the engine services and registers the scenes. Its Load step turns
 * a scene into a list of root objects, and All then picks the components of one type out of those
 * trees. The unit picture and string table tests need no world and read the assets folder
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "content/Scenes.h"
#include "content/Setup.h"
#include "content/templates/BattleTemplates.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Json.h"
#include "engine/platform/Shell.h"
#include "engine/render/Icons.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/Audio/UIButtonSound.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/GameAssets.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Utils/Constants.h"

namespace {

namespace fs = std::filesystem;
namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

const fs::path kAssets = fs::path(KELDWYN_SOURCE_DIR) / "assets";
// The text and button tests walk this list, loading each scene in turn into the same world, so a
// name added here is covered by both.
const std::vector<std::string> kScenes = {"LoadingScene", "MenuScene", "GameScene"};

// Each scene as the game builds it, and the screens it opens from templates, built under a hidden
// holder so that none of them starts.
class SceneContent : public ::testing::Test {
protected:
    // Both steps have to be done before a scene is loaded. A fatal failure here makes GoogleTest
    // skip the test body, so no test runs against unregistered scenes.
    void SetUp() override {
        content::InstallEngineServices(world);
        ASSERT_TRUE(content::RegisterScenes(world, kAssets));
    }

    // The objects to inspect in `scene`: its roots, and in the battle the page's popups and pages.
    std::vector<eng::Object*> Load(const std::string& scene) {
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns a vector.
        EXPECT_TRUE(world.LoadSceneNow(scene));
        std::vector<eng::Object*> roots;
        // Roots are found by climbing from each component to its topmost parent. Many components
        // share a root, so the list is searched before adding, which keeps the roots unique and in
        // the order first met.
        for (eng::Component* c : world.FindAll<eng::Component>()) {
            eng::Object* root = &c->Owner();
            while (root->Parent())
                root = root->Parent();
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        if (const auto* page = world.FindFirst<ui::GamePage>()) {
            eng::Object& holder = world.Create("Templates");
            // The holder has to be inactive before the first Instantiate call below, since the
            // copies are placed under it as they are made.
            holder.SetActive(false);
            // A missing template is recorded as a failure, but the loop goes on, so the remaining
            // screens are still built and inspected.
            for (const eng::TemplateRef& pf : {page->pfPausePopup, page->pfVictoryPage, page->pfDefeatPage}) {
                EXPECT_NE(pf, nullptr);
                if (pf) world.Instantiate(*pf, &holder);
            }
            // The holder was created after the scan above, so it has to be added by hand, and it
            // cannot be in the list twice.
            roots.push_back(&holder);
        }
        return roots;
    }

    // Collects the components of type T below the given roots, grouped by root. Because Load
    // returns distinct tops of separate trees, no component comes out twice.
    template <class T>
    static std::vector<T*> All(const std::vector<eng::Object*>& roots) {
        std::vector<T*> out;
        for (eng::Object* root : roots)
            for (T* t : root->GetAllInChildren<T>(true))
                out.push_back(t);
        return out;
    }

    // GoogleTest makes a new fixture, and so a new world, for each test. Within one test, scenes
    // follow each other in this world, so objects returned by Load are used before the next Load.
    eng::World world;
};

// Takes the ids of every soldier and tower in the database and asks the catalogue of each scene
// for a card, so a unit added without a card template fails here with its id.
TEST_F(SceneContent, EveryCardAndRewardLookupOfTheCodeFindsItsTemplate) {
    // The menu scene is loaded before the instance is read, and the lambda keeps both steps inside
    // one const initialiser.
    const auto* database = [&] {
        EXPECT_TRUE(world.LoadSceneNow("MenuScene"));
        return core::SODatabase::Instance();
    }();
    ASSERT_NE(database, nullptr);
    // The ids are copied out as plain numbers because the loop below loads other scenes, after
    // which the database pointer is no longer used.
    std::vector<int> units;
    for (const auto& unit : database->soldierSOList)
        units.push_back(unit->id);
    for (const auto& tower : database->towerSOList)
        units.push_back(tower->id);
    // With no units the loops below would check nothing and the test would still pass.
    ASSERT_FALSE(units.empty());
    // The upgrade screens of the menus and the battle page show the team's cards.
    for (const std::string scene : {"MenuScene", "GameScene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.LoadSceneNow(scene));
        const auto* catalogue = world.FindFirst<ui::GUIAssets>();
        ASSERT_NE(catalogue, nullptr);
        for (const int id : units)
            EXPECT_NE(catalogue->GetUnitCardById(id), nullptr) << "card " << id;
    }
    // The result pages show a line per reward.
    const auto* catalogue = world.FindFirst<ui::GUIAssets>();
    // The catalogue used here is the battle's, since GameScene was the last scene loaded by the
    // loop above.
    for (const core::RewardType type :
         {core::RewardType::Gold, core::RewardType::Gem, core::RewardType::LuckyTicket})
        EXPECT_NE(catalogue->GetRewardSlotById(type), nullptr) << static_cast<int>(type);
}

TEST_F(SceneContent, ACardShowsItsUnitsPictureAndReadsItsControllerFromAHiddenCopy) {
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    const auto* catalogue = world.FindFirst<ui::GUIAssets>();
    ASSERT_NE(catalogue, nullptr);
    const auto archer = core::SODatabase::Instance()->soldierSOList.front();
    eng::Object& o = world.Instantiate(*catalogue->GetUnitCardById(archer->id));
    auto* card = o.Get<ui::UnitCard>();
    ASSERT_NE(card, nullptr);
    // Counted after the card is built but before its controller is first asked for, so a soldier
    // that this request added to the battle would change the second count.
    const std::size_t soldiers = world.FindAll<core::SoldierController>().size();
    core::UnitController* controller = card->UnitController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->UnitSO(), archer);
    EXPECT_EQ(card->UnitController(), controller) << "one copy";
    EXPECT_FALSE(controller->Owner().IsActive());
    EXPECT_EQ(world.FindAll<core::SoldierController>().size(), soldiers) << "the copy never joins the battle";
    // One image with the unit's sprite is enough; the card's other images may show anything.
    bool portrait = false;
    for (const eng::ui::Image* image : o.GetAllInChildren<eng::ui::Image>(true))
        portrait = portrait || image->sprite == archer->uiSprite;
    EXPECT_TRUE(portrait);
    // A tower's card reads the tower's own controller.
    const auto tower = core::SODatabase::Instance()->towerSOList.front();
    auto* towerCard = world.Instantiate(*catalogue->GetUnitCardById(tower->id)).Get<ui::UnitCard>();
    ASSERT_NE(towerCard->UnitController(), nullptr);
    EXPECT_EQ(towerCard->UnitController()->UnitSO()->id, tower->id);
}

// Soldiers and towers go into one list of plain pointers. They stay valid because the loaded
// content owns the units and lives until the end of the test.
TEST(UnitPictures, EveryShippedUnitHasAPictureDrawn) {
    const content::ContentResult loaded = content::LoadContent(kAssets);
    ASSERT_TRUE(loaded.content);
    std::vector<const ::UnitSO*> units;
    for (const auto& [name, unit] : loaded.content->definitions.units)
        units.push_back(unit.get());
    for (const auto& [name, tower] : loaded.content->definitions.towers)
        units.push_back(tower.get());
    for (const ::UnitSO* unit : units) {
        const eng::TextureRef picture = eng::IconTexture(unit->uiSprite);
        ASSERT_NE(picture, nullptr) << unit->uiSprite;
        EXPECT_TRUE(picture->IsValid());
    }
}

// Every text a player reads is a string table's entry, present in English and in French.
TEST_F(SceneContent, EveryTextShownComesFromTheStringTablesOfBothLanguages) {
    const auto& strings = eng::loc::Localization::Of(world);
    for (const std::string& scene : kScenes) {
        SCOPED_TRACE(scene);
        const std::vector<eng::Object*> roots = Load(scene);
        // First pass, over texts with a binder: both locales are asked by name, so the result does
        // not depend on the language currently selected.
        for (const eng::loc::LocalizedText* text : All<eng::loc::LocalizedText>(roots)) {
            const eng::loc::LocalizedString& s = text->stringReference;
            if (s.IsEmpty()) continue;  // a toast's binder, given its string when it is shown
            for (const char* locale : {"en", "fr"})
                EXPECT_TRUE(strings.GetRaw(locale, s.table, s.entry))
                    << locale << " " << s.table << "/" << s.entry << " on " << text->Owner().Name();
        }
        // A text without a binder only ever shows numbers (prices, amounts, counters, the game's
        // version "v1.2.3").
        for (const eng::ui::Text* text : All<eng::ui::Text>(roots)) {
            // Second pass, over texts without a binder; those with one were covered above.
            if (text->Owner().Get<eng::loc::LocalizedText>()) continue;
            std::string_view shown = text->text;
            // "v1.2.3" is cut to "1.2.3" and passes, while "victory" keeps its v because a letter
            // follows, and fails. The size check protects the read of the second character, and
            // only the view is shortened, so the message below still prints the full text.
            if (shown.size() > 1 && shown[0] == 'v' && std::isdigit(static_cast<unsigned char>(shown[1])))
                shown.remove_prefix(1);
            const bool words =
                std::any_of(shown.begin(), shown.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
            EXPECT_FALSE(words) << "\"" << text->text << "\" on " << text->Owner().Name();
        }
    }
}

// Each pass checks one direction only: that the first language's files and keys exist in the
// second. Running it both ways makes the sets equal; a key found only in French is caught by the
// second pass.
TEST(StringTables, EveryTableHasTheSameEntriesInEnglishAndFrench) {
    // A file that cannot be parsed is reported here and gives an empty set, so the caller can go
    // on comparing.
    const auto keys = [](const fs::path& file) {
        std::ifstream in(file);
        const auto parsed = eng::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
        std::set<std::string> out;
        EXPECT_TRUE(parsed.value) << file;
        if (parsed.value)
            for (const auto& [key, value] : parsed.value->items())
                out.insert(key);
        return out;
    };
    const fs::path root = kAssets / "strings";
    for (const auto& [locale, other] : {std::pair{"en", "fr"}, std::pair{"fr", "en"}}) {
        int tables = 0;
        for (const auto& file : fs::directory_iterator(root / locale)) {
            ++tables;
            const fs::path twin = root / other / file.path().filename();
            // Stops before a missing file would be opened by the key comparison.
            ASSERT_TRUE(fs::exists(twin)) << twin;
            const std::set<std::string> mine = keys(file.path()), theirs = keys(twin);
            for (const std::string& key : mine)
                EXPECT_TRUE(theirs.count(key))
                    << other << "/" << file.path().filename().string() << ": " << key;
        }
        // An empty language folder would otherwise pass without comparing anything.
        EXPECT_GT(tables, 0);
    }
}

// Where the game plays its effects: the clip each built object plays as it appears.
TEST_F(SceneContent, ResultsRewardsSummonsAndHitsPlayTheirSounds) {
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    const auto* page = world.FindFirst<ui::GamePage>();
    const auto* catalogue = world.FindFirst<ui::GUIAssets>();
    const auto* assets = core::GameAssets::Instance();
    ASSERT_TRUE(page && catalogue && assets);
    eng::Object& holder = world.Create("Templates");
    holder.SetActive(false);
    // Gives the clip's name, or a word for why there is none, so a failed comparison shows the
    // cause. A clip counts only when its emitter is set to play on awake; otherwise the answer is
    // "silent".
    const auto sound = [&](const eng::TemplateRef& pf) -> std::string {
        if (!pf) return "no template";
        const auto* emitter = world.Instantiate(*pf, &holder).Get<core::SoundFXEmitter>();
        return emitter && emitter->playOnAwake && emitter->audioClip ? emitter->audioClip->name : "silent";
    };
    EXPECT_EQ(sound(page->pfVictoryPage), "victory");
    EXPECT_EQ(sound(page->pfDefeatPage), "defeat");
    EXPECT_EQ(sound(catalogue->GetRewardSlotById(core::RewardType::Gold)), "coin");
    // Only the first entry of each list is sampled, one for the player's soldiers and one for the
    // orcs.
    EXPECT_EQ(sound(assets->soldierList.front().pf), "summon");
    EXPECT_EQ(sound(assets->orcList.front().pf), "silent") << "the waves come without a summon sound";
    EXPECT_EQ(sound(content::GetBattleAssets().hitSpark), "hit");
    EXPECT_EQ(sound(content::GetBattleAssets().normalElixir), "coin");
}

// The legal and support links open the pages shipped with the game.
TEST_F(SceneContent, TheGamesWebAddressesOpenItsShippedPages) {
    auto* shell = world.Find<eng::Shell>();
    ASSERT_NE(shell, nullptr);
    for (const std::string* url : {&core::Constants::UrlPrivacyPolicy, &core::Constants::UrlTermsOfService,
                                   &core::Constants::UrlSupport}) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; a different address gives npos and stops the test before the cut below.
        ASSERT_EQ(url->rfind("file://", 0), 0u) << *url;
        const fs::path page = url->substr(7);
        EXPECT_TRUE(fs::is_regular_file(page)) << page;
        // Both sides are made canonical, so links or ".." in either path cannot make the same
        // folder look different.
        EXPECT_EQ(fs::canonical(page).parent_path(), fs::canonical(kAssets / "pages"));
        EXPECT_TRUE(shell->OpenUrl(*url)) << *url;
    }
}

// Load also brings in the battle's popup and result pages, so their buttons are checked along with
// those of the scenes.
TEST_F(SceneContent, EveryButtonPlaysTheTapSound) {
    for (const std::string& scene : kScenes) {
        SCOPED_TRACE(scene);
        const std::vector<eng::Object*> roots = Load(scene);
        for (const eng::ui::Button* button : All<eng::ui::Button>(roots)) {
            const ui::UIButtonSound* sound = nullptr;
            // The sound sits on a direct child of the button, not on the button itself, and deeper
            // descendants are not searched.
            for (const eng::Object* child : button->Owner().Children())
                if (auto* s = child->Get<ui::UIButtonSound>()) sound = s;
            ASSERT_NE(sound, nullptr) << button->Owner().Name();
            ASSERT_TRUE(sound->sfx) << button->Owner().Name();
            EXPECT_TRUE(sound->sfx->audioClip) << button->Owner().Name();
        }
    }
}

}  // namespace
