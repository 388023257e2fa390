/*
 * Runs the shipped first battle without a window and checks its tutorial. One test builds the
 * lesson screens under a hidden parent and looks up their texts in both languages. The other plays
 * the opening in steps of 1/30 s: the summoning overlay appears and is read, then the construction
 * point's lesson and its marker follow, and the tap on the marker opens the build popup. On the
 * way it watches the pause count and whether the interface accepts input, which must both be back
 * to normal at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "content/interface/Tutorial.h"
#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Random.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerPopup.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Tuto/TutoClickPopup.h"
#include "game/Tuto/TutoInfoPopup.h"
#include "game/Tuto/Tutorial.h"
#include "game/Tuto/TutorialFocusClick.h"
#include "game/Tuto/TutorialSumoningStep.h"
#include "tests/support/Frames.h"

namespace {

namespace core = selvane::keldwyn::core;

// The shipped first battle, headless, as the game starts it.
struct FirstBattle {
    // The seed is fixed before anything else so that random choices repeat from run to run. The
    // checks are EXPECT because googletest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    FirstBattle() {
        eng::Random::Global().Seed(1);
        content::InstallEngineServices(world);
        EXPECT_TRUE(content::RegisterScenes(world));
        EXPECT_TRUE(content::StartBattle(world, 0));
    }
    void Seconds(float s) { test_support::StepSeconds(world, s, 1.0f / 30); }

    // Declared before the world, so it is created first and destroyed last and covers the world's
    // whole life.
    eng::LogCapture log;
    eng::World world;
};

TEST(TutorialScene, EveryTextOfTheLessonsExistsInEnglishAndFrench) {
    FirstBattle battle;
    const core::Tutorial* tutorial = core::Tutorial::Instance();
    ASSERT_NE(tutorial, nullptr);
    std::vector<eng::TemplateRef> screens;
    for (const auto* lesson :
         {&tutorial->construction, &tutorial->upgrade, &tutorial->mountConstruction, &tutorial->direction}) {
        // The lesson reference must be set before its marker template is read from it.
        ASSERT_TRUE(*lesson);
        screens.push_back((*lesson)->pfTutoClickPopup);
    }
    // Only the first page of each chain is listed; the following pages are reached through the
    // pages themselves.
    std::vector<eng::TemplateRef> chains = {tutorial->pfEliteOrcInfoPopup, tutorial->pfOrcCrystalInfoPopup,
                                            tutorial->pfHumanCrystalInfoPopup,
                                            tutorial->pfStructureManaInfoPopup};
    eng::loc::Localization strings;
    ASSERT_EQ(strings.LoadDirectory(KELDWYN_SOURCE_DIR "/assets/strings"), 2);
    // Each screen is built once under a hidden parent, so that none of them starts.
    eng::Object& shelf = battle.world.Create("Shelf");
    shelf.SetActive(false);
    int texts = 0, pages = 0;
    // Builds one screen, looks up its texts in both languages and adds them to the shared count.
    // It returns the built object so that the caller can read the link to the next page from it.
    const auto check = [&](const eng::TemplateRef& screen) -> eng::Object& {
        eng::Object& o = battle.world.Instantiate(*screen, &shelf);
        for (const eng::loc::LocalizedText* text : o.GetAllInChildren<eng::loc::LocalizedText>(true)) {
            ++texts;
            for (const char* locale : {"en", "fr"})
                EXPECT_TRUE(strings.GetRaw(locale, text->stringReference.table, text->stringReference.entry))
                    << screen->name << ": " << locale << " " << text->stringReference.entry;
        }
        return o;
    };
    for (const eng::TemplateRef& screen : screens)
        check(screen);
    // The page is taken by value because the walk below reassigns it, which leaves the list
    // untouched.
    for (eng::TemplateRef page : chains) {
        ASSERT_TRUE(page);
        // Ends at a page with no next page, so a chain must not lead back to itself.
        while (page) {
            ++pages;
            const auto* info = check(page).Get<core::TutoInfoPopup>();
            ASSERT_NE(info, nullptr) << page->name;
            page = info->pfNextTutoInfoPopup;
        }
    }
    EXPECT_EQ(pages, 6);
    // With 6 pages this is 4 + 3 * 6 = 22. A text added to or removed from a screen changes the
    // count and has to be reflected here.
    EXPECT_EQ(texts, 4 + 3 * pages);  // a help line per marker; a title, a text and a button per page
}

TEST(TutorialScene, TheFirstBattleStartsWithTheSummoningLessonOnTheBattlePageThenShowsItsPoint) {
    FirstBattle battle;
    GameManager* match = GameManager::Instance();
    ASSERT_NE(match, nullptr);
    battle.Seconds(1.8f);
    const eng::Object* page = battle.world.FindObject("GamePage");
    ASSERT_NE(page, nullptr);
    const auto* overlay = page->Get<selvane::keldwyn::ui::GamePage>()->tutoSumoning.Get();
    // A missing overlay and an overlay without the step both give null here, so the assertion
    // below covers the two cases.
    auto* step = overlay ? overlay->Get<core::TutorialSumoningStep>() : nullptr;
    ASSERT_NE(step, nullptr);
    // After 1.8 s the overlay is in place but not yet shown; one second later, at 2.8 s, it must
    // be. The two checks bracket the moment it starts.
    EXPECT_FALSE(step->IsActive());
    EXPECT_EQ(match->HumanPlayer()->GetSoldiers().size(), 0u);
    battle.Seconds(1);
    ASSERT_TRUE(step->IsActive());
    // The open lesson holds exactly one pause and blocks the interface. Reading it has to give
    // both back, or the battle would stay stopped.
    EXPECT_EQ(match->PauseCount(), 1);
    EXPECT_FALSE(selvane::keldwyn::ui::GUIManager::Instance()->Interactable());
    EXPECT_TRUE(content::ReadLesson(battle.world));
    EXPECT_FALSE(step->IsActive());
    EXPECT_EQ(match->HumanPlayer()->GetSoldiers().size(), 1u) << "the tap on the card summons";
    EXPECT_EQ(match->PauseCount(), 0);

    // The construction point's lesson had waited behind the overlay: it comes 3 s of game time
    // after the start. The soldier passing its crystal may show that lesson first; it is read.
    const core::TutorialFocusClick* construction = core::Tutorial::Instance()->construction.Get();
    ASSERT_NE(construction, nullptr);
    // Waits at most 300 frames, which is 10 s of steps. The state is tested again after each step
    // so that the loop never reads away the construction lesson it is waiting for.
    for (int i = 0; i < 30 * 10 && !construction->IsActive(); ++i) {
        battle.Seconds(1.0f / 30);
        if (!construction->IsActive()) content::ReadLesson(battle.world);
    }
    ASSERT_TRUE(construction->IsActive());
    // The tolerance of 0.1 s equals three frames of 1/30 s.
    EXPECT_NEAR(battle.world.GetTime().time, 3, 0.1);
    // The step is already recorded in the save while the lesson is showing, before the player has
    // tapped anything.
    EXPECT_TRUE(core::SaveController::Instance()->Tutorial().constructionStep);

    // Its marker comes 0.2 s of game time later (after the crystal's lesson, should that come
    // between); tapping it performs the tap on the point: its build popup opens.
    const auto markers = [&] { return battle.world.FindAll<selvane::keldwyn::ui::TutoClickPopup>().size(); };
    // At most 90 frames, or 3 s. As above, other lessons are read only while no marker is present,
    // so the marker itself is left for the assertions.
    for (int i = 0; i < 30 * 3 && markers() == 0; ++i) {
        battle.Seconds(1.0f / 30);
        if (markers() == 0) content::ReadLesson(battle.world);
    }
    ASSERT_EQ(markers(), 1u);
    EXPECT_EQ(match->PauseCount(), 1);
    ASSERT_TRUE(content::ReadLesson(battle.world));
    // One more frame is run before the lesson's end and the popup are checked.
    battle.Seconds(1.0f / 30);
    EXPECT_FALSE(construction->IsActive());
    const auto popups = battle.world.FindAll<selvane::keldwyn::ui::NewTowerPopup>();
    ASSERT_EQ(popups.size(), 1u) << "the performed tap opens the point's build popup";
    // The popup must belong to a construction point and not to a tower that already stands.
    EXPECT_TRUE(popups[0]->TowerBrain() && popups[0]->TowerBrain()->Get<core::ConstructionPoint>());
    // Nothing may be left over from the lessons: none still counted as shown, no pause held, and
    // the interface accepting input again.
    EXPECT_EQ(core::Tutorial::Instance()->ShownLessons(), 0);
    EXPECT_EQ(match->PauseCount(), 0);
    EXPECT_TRUE(selvane::keldwyn::ui::GUIManager::Instance()->Interactable());
}

}  // namespace
