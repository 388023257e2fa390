/*
 * Steps a hand-built battle frame by frame through the tutorial's lessons and checks what is
 * shown, what is paused and what can be tapped. A trigger marks its flag in the save, waits in
 * game time and then opens a popup or a focus lesson, which holds the match until it is closed.
 * The cases keep reading the same shared state: the save flags, the pause count, the interface's
 * input switch and the block on world clicks. Flags are preset before Play, which starts the
 * battle, and triggers are fired after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Tuto/TutoClickPopup.h"
#include "game/Tuto/TutoInfoPopup.h"
#include "game/Tuto/Tutorial.h"
#include "game/Tuto/TutorialFocusClick.h"
#include "game/Tuto/TutorialSumoningStep.h"
#include "tests/game/save/SaveTestSupport.h"
#include "tests/game/sides/SidesFixture.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using sides_test::EState;
using sides_test::kFrame;
using sides_test::Team;
using Flags = core::PlayerData::Tuto;

// An information page of a chain, named so a test can tell the pages apart.
eng::TemplateRef InfoPage(const std::string& name, eng::TemplateRef next = {}) {
    // The lambda keeps its own copy of next, so a chain is built from its last page backwards: the
    // template of EliteOrc2 exists before the one of EliteOrc1 that holds it. An empty reference
    // ends the chain.
    return eng::MakeTemplate(name, [next](eng::Object& root) {
        root.Add<eng::ui::RectTransform>();
        // The page opts out of the input groups above it, because a lesson turns the interface's
        // input off while its page must stay usable.
        root.Add<eng::ui::InputGroup>().ignoreParentGroups = true;
        root.Add<core::TutoInfoPopup>().pfNextTutoInfoPopup = next;
    });
}

eng::TemplateRef TapMarker() {
    return eng::MakeTemplate("TapMarker", [](eng::Object& root) {
        root.Add<eng::ui::RectTransform>();
        auto& marker = root.GetWorld().Create("Marker", &root).Add<eng::ui::RectTransform>();
        root.Add<ui::TutoClickPopup>().clickTransform = &marker;
    });
}

// A running battle with the save, the battle page (one card, the elixir display and the
// summoning overlay), the tutorial with its four focus lessons and its chains, and a camera.
class TutorialBattle : public sides_test::Battle {
protected:
    void SetUp() override {
        world.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
        world.Provide<eng::Clock>(std::make_unique<eng::ManualClock>(core::testing::TestTime()));
        world.Provide(std::make_unique<eng::Device>());
        world.Provide(std::make_unique<core::SaveKeyOverride>(
            core::SaveKeyOverride{std::string(core::testing::kTestKey)}));
        // The batch lives until SetUp returns, so the objects below are created and wired to each
        // other within one batch.
        eng::World::Batch batch(world);
        saves = &world.Create("Session").Add<core::SaveController>();
        eng::Object& cameraObject = world.Create("Camera");
        cameraObject.Add<eng::Camera>().followTarget = &world.Create("CameraTarget");
        camera = &cameraObject.Add<core::CameraController>();

        eng::Object& interface = world.Create("Interface");
        interface.Add<eng::ui::Canvas>();
        interface.Add<eng::ui::RectTransform>();
        interface.Add<eng::ui::InputGroup>();
        gui = &interface.Add<ui::GUIManager>();
        eng::Object& pages = world.Create("Pages", &interface);
        pages.Add<eng::ui::RectTransform>();
        gui->pageParent = &pages;
        eng::Object& pageObject = world.Create("GamePage", &pages);
        pageObject.Add<eng::ui::RectTransform>();
        pageObject.Add<eng::ui::InputGroup>();
        page = &pageObject.Add<ui::GamePage>();
        eng::Object& cards = world.Create("Cards", &pageObject);
        cards.Add<eng::ui::RectTransform>();
        page->cardParent = &cards;
        eng::Object& cardObject = world.Create("Card", &cards);
        card = &cardObject.Add<eng::ui::RectTransform>();
        cardGroup = &cardObject.Add<eng::ui::InputGroup>();
        unitCard = &cardObject.Add<ui::UnitCard>();
        unitCard->unitSO = sides_test::Unit(1, 100, 15);
        eng::Object& elixirDisplay = world.Create("Elixir", &pageObject);
        mana = &elixirDisplay.Add<eng::ui::RectTransform>();
        eng::Object& overlay = world.Create("TutoSumoning", &pageObject);
        overlay.Add<eng::ui::RectTransform>();
        sumoning = &overlay.Add<core::TutorialSumoningStep>();
        sumoning->card = card;
        sumoning->mana = mana;
        sumoning->arrow = &world.Create("Arrow", &pageObject).Add<eng::ui::RectTransform>();
        sumoning->clickTuto = &world.Create("ClickTuto", &pageObject);
        sumoning->arrow->Owner().SetActive(false);
        sumoning->clickTuto->SetActive(false);
        overlay.SetActive(false);
        page->tutoSumoning = &overlay;

        eng::Object& root = world.Create("Tutorial");
        tutorial = &root.Add<core::Tutorial>();
        // The loop walks the addresses of four tutorial fields and fills each through its pointer.
        // Every lesson gets its own inactive object, whose active state later tells whether the
        // lesson has begun.
        for (auto* lesson : {&tutorial->construction, &tutorial->upgrade, &tutorial->mountConstruction,
                             &tutorial->direction}) {
            eng::Object& o = world.Create("Focus", &root);
            auto& focus = o.Add<core::TutorialFocusClick>();
            focus.pfTutoClickPopup = TapMarker();
            o.SetActive(false);
            *lesson = &focus;
        }
        tutorial->pfEliteOrcInfoPopup = InfoPage("EliteOrc1", InfoPage("EliteOrc2"));
        tutorial->pfOrcCrystalInfoPopup = InfoPage("OrcCrystal");
        tutorial->pfHumanCrystalInfoPopup = InfoPage("HumanCrystal");
        tutorial->pfStructureManaInfoPopup = InfoPage("StructureMana");

        eng::Object& target = world.Create("Point");
        target.SetPosition({12, 0, -8});
        point = &target.Add<core::ClickHandler>();
        point->OnClickAction.Add(point, [this] { ++pointTaps; });
        AddSpawner(Team::Human);
        KeepOrcsAlive();
    }

    // Stage 1 unless told: the tutorial then waits for its triggers.
    void Play(int stage = 1) {
        // The stage must be in place before ToRunning starts the battle: stage 0 takes the
        // first-battle path, with its flag reset and summoning lesson, while the cases with stages
        // 1 and 3 wait for triggers.
        data->StageIndex = stage;
        gui->SetInteractable(true);
        ToRunning();
    }

    Flags& Tuto() { return saves->Tutorial(); }
    std::string CurrentPopup() const {
        const ui::Popup* popup = page->CurrentPopup();
        return popup ? popup->Owner().Name() : "";
    }
    // Null means that no popup is open or that the open one has no T, so the result also serves as
    // a loop condition.
    template <class T>
    T* Current() const {
        return page->CurrentPopup() ? page->CurrentPopup()->Owner().Get<T>() : nullptr;
    }
    // Frames until that much game time has passed, or until a lesson pauses the match.
    void GameSeconds(double s) { UntilGameTime(world.GetTime().time + s); }
    // Stops at a pause as well, since game time then stands still and the loop would never end;
    // reaching t is therefore not guaranteed. The small margin absorbs rounding in the summed
    // frame times: a clock at 2.9999999 counts as 3 instead of costing one more frame.
    void UntilGameTime(double t) {
        while (world.GetTime().time < t - 1e-6 && manager->PauseCount() == 0)
            world.Step(kFrame);
    }

    core::SaveController* saves = nullptr;
    core::CameraController* camera = nullptr;
    ui::GUIManager* gui = nullptr;
    ui::GamePage* page = nullptr;
    eng::ui::RectTransform* card = nullptr;
    eng::ui::InputGroup* cardGroup = nullptr;
    ui::UnitCard* unitCard = nullptr;
    eng::ui::RectTransform* mana = nullptr;
    core::TutorialSumoningStep* sumoning = nullptr;
    core::Tutorial* tutorial = nullptr;
    core::ClickHandler* point = nullptr;
    int pointTaps = 0;
};

TEST_F(TutorialBattle, TheFirstBattleClearsEveryFlagAndPausesOnTheSummoningCardUntilItIsTapped) {
    // With all nine flags preset to true, the ones found false after Play were cleared by the
    // battle's start and not merely left at a default.
    Tuto() = {true, true, true, true, true, true, true, true, true};
    Play(0);
    EXPECT_FALSE(Tuto().eliteOrc);
    EXPECT_FALSE(Tuto().constructionStep);
    // Already true while the overlay is still hidden: the lesson is spent when its wait starts,
    // not when it is shown.
    EXPECT_TRUE(Tuto().sumoningStep);
    EXPECT_FALSE(gui->Interactable());
    EXPECT_TRUE(manager->BlockWorldClick);

    // The wait started with the battle's first frame.
    UntilGameTime(core::Tutorial::SumoningDelay - 0.1);
    EXPECT_FALSE(sumoning->Owner().IsActive());
    // The checks bracket the delay by 0.1 s, two frames, on each side. Absolute game time works
    // here because the battle begins near zero.
    UntilGameTime(core::Tutorial::SumoningDelay + 0.1);
    ASSERT_TRUE(sumoning->Owner().IsActive());
    EXPECT_EQ(manager->PauseCount(), 1);
    EXPECT_TRUE(sumoning->clickTuto->IsActive());
    EXPECT_TRUE(cardGroup->ignoreParentGroups);
    const double paused = world.GetTime().time;
    Frames(40);
    EXPECT_EQ(world.GetTime().time, paused);  // the match waits for the tap

    unitCard->OnClickEvent().Invoke();
    EXPECT_FALSE(sumoning->Owner().IsActive());
    EXPECT_EQ(manager->PauseCount(), 0);
    EXPECT_FALSE(cardGroup->ignoreParentGroups);
    EXPECT_FALSE(sumoning->clickTuto->IsActive());
    // The tap released the pause within the call, so game time runs again and can carry the
    // unblock delay; world clicks stay blocked until that has passed.
    EXPECT_TRUE(manager->BlockWorldClick);
    GameSeconds(core::Tutorial::UnblockDelay + kFrame);
    EXPECT_FALSE(manager->BlockWorldClick);
    EXPECT_TRUE(gui->Interactable());
}

TEST_F(TutorialBattle, ALaterBattleKeepsTheFlagsAndShowsNothingUntilATrigger) {
    Tuto().sumoningStep = true;
    Tuto().upgradeStep = true;
    Play(3);
    Seconds(5);
    EXPECT_TRUE(Tuto().upgradeStep);
    EXPECT_FALSE(sumoning->Owner().IsActive());
    EXPECT_EQ(manager->PauseCount(), 0);
    EXPECT_EQ(page->CurrentPopup(), nullptr);
}

TEST_F(TutorialBattle, EachInformationLessonComesOnceAfterItsWaitInGameTime) {
    struct Case {
        const char* page;
        std::function<void(core::Tutorial&)> trigger;
        bool Flags::*flag;
        double delay;
    };
    const Case cases[] = {
        {"EliteOrc1", [](core::Tutorial& t) { t.ActiveEliteOrc(); }, &Flags::eliteOrc, 3},
        {"OrcCrystal", [](core::Tutorial& t) { t.ActiveOrcCrystal(); }, &Flags::orcCrystalStep, 0.25},
        {"HumanCrystal", [](core::Tutorial& t) { t.ActiveHumanCrystal(); }, &Flags::humanCrystalStep, 0.25},
        {"StructureMana", [](core::Tutorial& t) { t.ActiveStructureManaStep(); },
         &Flags::structureDestroyedManaStep, 1},
    };
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.trigger(*tutorial);
        // The trigger itself sets the flag, ahead of the wait, so a lesson counts as spent even if
        // its page never opens.
        EXPECT_TRUE(Tuto().*c.flag);
        // A pause holds the wait.
        manager->SetPauseCount(1);
        // A hundred frames are 5 s of real time, more than the longest delay of 3 s, so a wait
        // that counted real time would already have opened its page.
        Frames(100);
        manager->SetPauseCount(0);
        GameSeconds(c.delay - 0.1);
        EXPECT_EQ(page->CurrentPopup(), nullptr);
        c.trigger(*tutorial);  // the second time changes nothing
        // A wait restarted by the second trigger would fail the next check. For the crystal pages
        // 0.15 s have passed and 0.15 s follow, which is just over the 0.25 s delay, while a
        // restart would last until 0.4 s.
        GameSeconds(0.15);
        ASSERT_EQ(CurrentPopup(), c.page);
        EXPECT_EQ(manager->PauseCount(), 1);
        // Close the chain to its end; the next trigger then finds nothing open.
        while (auto* info = Current<core::TutoInfoPopup>()) {
            // Eleven frames, 0.55 s, get past the half second in which a page refuses Continue,
            // and the single frame after the call lets the next page open or the chain end. The
            // elite orc chain takes two rounds, the others one.
            Frames(11);
            info->Continue();
            Frames(1);
        }
        EXPECT_EQ(manager->PauseCount(), 0);
        c.trigger(*tutorial);
        GameSeconds(c.delay + 0.5);
        EXPECT_EQ(page->CurrentPopup(), nullptr);
    }
}

TEST_F(TutorialBattle, AChainTakesContinueOnlyAfterHalfASecondOfRealTimeAndGivesTheInputBackAtItsEnd) {
    Play();
    tutorial->ActiveEliteOrc();
    GameSeconds(3.05);
    auto* first = Current<core::TutoInfoPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(gui->Interactable());
    const double time = world.GetTime().time;
    Frames(9);  // 0.45 s
    first->Continue();
    Frames(1);
    EXPECT_EQ(CurrentPopup(), "EliteOrc1");
    EXPECT_EQ(world.GetTime().time, time);  // paused, yet the page's delay ran
    // The refused call came at 0.45 s. This frame and the one before it bring the page to 0.55 s,
    // clear of the 0.5 s limit, where rounding could decide.
    Frames(1);
    first->Continue();
    Frames(1);
    ASSERT_EQ(CurrentPopup(), "EliteOrc2");
    EXPECT_EQ(manager->PauseCount(), 1);
    EXPECT_FALSE(gui->Interactable());  // between pages the input stays off
    Frames(11);
    Current<core::TutoInfoPopup>()->Continue();
    Frames(1);
    EXPECT_EQ(page->CurrentPopup(), nullptr);
    EXPECT_EQ(manager->PauseCount(), 0);
    EXPECT_TRUE(gui->Interactable());
}

TEST_F(TutorialBattle, AnInformationPageHiddenByAnotherLessonLeavesTheInputOffUntilThatOneEnds) {
    Play();
    // Both waits end in the same frame: the second page opens over the first, which is hidden.
    tutorial->ActiveOrcCrystal();
    tutorial->ActiveHumanCrystal();
    GameSeconds(0.3);
    ASSERT_EQ(CurrentPopup(), "HumanCrystal");
    EXPECT_FALSE(gui->Interactable());
    // Two pages exist but the count is 1, so the hidden page does not hold a second pause on top
    // of the visible one's.
    EXPECT_EQ(manager->PauseCount(), 1);
    Frames(11);
    Current<core::TutoInfoPopup>()->Continue();
    Frames(1);
    ASSERT_EQ(CurrentPopup(), "OrcCrystal");  // shown again
    // Closing the upper page must give back neither the input nor the pause while another page
    // waits beneath it.
    EXPECT_FALSE(gui->Interactable());
    EXPECT_EQ(manager->PauseCount(), 1);
    Frames(11);
    Current<core::TutoInfoPopup>()->Continue();
    Frames(1);
    EXPECT_TRUE(gui->Interactable());
    EXPECT_EQ(manager->PauseCount(), 0);
}

TEST_F(TutorialBattle, AFocusLessonMovesTheCameraShowsAMarkerAndPerformsTheTapOnceAtItsClose) {
    struct Case {
        const char* name;
        std::function<void(core::Tutorial&, core::ClickHandler&)> trigger;
        double delay;
        // Whether the trigger blocks world clicks at once; the upgrade lesson alone leaves them
        // open during its wait.
        bool blocks;
    };
    const Case cases[] = {
        {"construction", [](core::Tutorial& t, core::ClickHandler& h) { t.ActiveConstructionStep(h); }, 3,
         true},
        {"direction", [](core::Tutorial& t, core::ClickHandler& h) { t.ActiveDirectionStep(h); }, 1.5, true},
        {"high ground", [](core::Tutorial& t, core::ClickHandler& h) { t.ActiveMountConstructionStep(h); }, 2,
         true},
        {"upgrade", [](core::Tutorial& t, core::ClickHandler& h) { t.ActiveUpgradeStep(h); }, 1, false},
    };
    Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pointTaps = 0;
        c.trigger(*tutorial, *point);
        // The immediate repeat must not queue a second lesson, which would show up as an extra tap
        // in pointTaps.
        c.trigger(*tutorial, *point);
        EXPECT_EQ(manager->BlockWorldClick, c.blocks);
        GameSeconds(c.delay + kFrame);
        EXPECT_FALSE(gui->Interactable());
        EXPECT_EQ(page->CurrentPopup(), nullptr);
        GameSeconds(core::Tutorial::UnblockDelay);
        EXPECT_FALSE(manager->BlockWorldClick);  // cleared before the marker opens
        // The stages follow each other in game time: the lesson's own delay, UnblockDelay, then
        // MarkerDelay. The opening marker pauses the match, which also ends this wait.
        GameSeconds(core::TutorialFocusClick::MarkerDelay);
        auto* marker = Current<ui::TutoClickPopup>();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->target.Get(), &point->Owner());
        EXPECT_EQ(manager->PauseCount(), 1);
        glm::vec3 target = camera->GetTargetPosition();
        EXPECT_NEAR(target.x, 12, 0.01);
        EXPECT_EQ(pointTaps, 0);
        // Close performs the tap and gives the input back within the call, whereas the pause is
        // allowed two frames to be released. The next round relies on that release, because
        // UntilGameTime takes no step while a pause is held.
        marker->Close();
        EXPECT_EQ(pointTaps, 1);
        EXPECT_TRUE(gui->Interactable());
        Frames(2);
        EXPECT_EQ(manager->PauseCount(), 0);
        EXPECT_EQ(pointTaps, 1);
    }
}

TEST_F(TutorialBattle, ALessonWhoseWaitRunsIntoTheEndOfTheBattleIsSpentUnseen) {
    Play();
    tutorial->ActiveConstructionStep(*point);
    tutorial->ActiveStructureManaStep();
    // Both waits, 3 s and 1 s, are still running when the battle ends, and the 4 s that follow
    // outlast them. The flags keep the value the triggers gave them.
    manager->ChangeGameState(EState::Defeat);
    Seconds(4);
    EXPECT_TRUE(Tuto().constructionStep);
    EXPECT_TRUE(Tuto().structureDestroyedManaStep);
    EXPECT_FALSE(tutorial->construction->Owner().IsActive());
    EXPECT_EQ(page->CurrentPopup(), nullptr);
    EXPECT_EQ(manager->PauseCount(), 0);
    EXPECT_EQ(pointTaps, 0);
}

TEST_F(TutorialBattle, TheElixirDisplayGetsACanvasOnlyWhenItHasNoneAndLosesOnlyTheOneItGot) {
    Play();
    // The order matters: the first round has to find no canvas, and the one added in the second
    // round stays on the display.
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "with a canvas of its own" : "without a canvas");
        eng::ui::Canvas* mine = nullptr;
        if (own) {
            mine = &mana->Owner().Add<eng::ui::Canvas>();
            mine->sortingOrder = 7;
        }
        sumoning->Owner().SetActive(true);
        auto* canvas = mana->Owner().Get<eng::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        if (own) {
            EXPECT_EQ(canvas, mine);
        }
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortingOrder, 100);
        EXPECT_EQ(canvas->sortingLayerName, "Canvas");
        sumoning->Owner().SetActive(false);
        // The frame lets the removal of an added canvas take effect before the look-up. As mine is
        // null in the first round, one comparison covers both the canvas that is gone again and
        // the one that must survive.
        Frames(1);
        canvas = mana->Owner().Get<eng::ui::Canvas>();
        EXPECT_EQ(canvas, mine);
        if (own) {
            EXPECT_FALSE(canvas->overrideSorting);
            EXPECT_EQ(canvas->sortingOrder, 7);
        }
    }
}

}  // namespace
