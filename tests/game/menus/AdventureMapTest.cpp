/*
 * Builds the adventure page, its stage slots, the difficulty button and the difficulty chooser as
 * a small scene and checks what they show, save and start. Progress goes in through the fixture's
 * save, a refresh carries it to the widgets, and the tests read back sprites, texts, the stored
 * save and the battle data. The selected difficulty ties the parts together: the button opens the
 * chooser, the chooser writes the choice to the save, and the same 25 slots then stand for another
 * block of 25 stages. Pointers to the widgets are kept in the fixture, so the scene must be wired
 * completely before the page is made current.
 */
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventurePage.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventureStages.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/StageSlotManager.h"
#include "game/Scripts/Canvas/MenuScene/Popup/CampaignDifficulty/CampaignDifficultyPopup.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Session/SessionManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

// The chooser with four difficulties, each with its icon and its name's string.
eng::TemplateRef ChooserTemplate() {
    return eng::MakeTemplate("CampaignDifficultyPopup", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        root.Add<eng::ui::InputGroup>();
        eng::Object& slots = world.Create("Slots", &root);
        // One id, counted from 1, gives the object name, the string entry and the icon sprite. The
        // tests rely on this: choosing 2 must bring "Difficulty2" and "difficulty2" to the button.
        for (int id = 1; id <= 4; ++id) {
            eng::Object& o = world.Create("Difficulty" + std::to_string(id), &slots);
            auto& entry = o.Add<CampaignDifficultySlotWidget>();
            entry.id = id;
            eng::Object& label = world.Create("Name", &o);
            label.Add<eng::ui::Text>();
            entry.descriptionLSE = &label.Add<eng::loc::LocalizedText>();
            // The arguments start empty. The tests later read argument "1" of such a reference,
            // which carries the star share in the chooser and an empty string on the page's
            // button.
            entry.descriptionLSE->stringReference = {"Adventure", "difficulty" + std::to_string(id), {}};
            entry.validIcon = &world.Create("Check", &o);
            entry.lockIcon = &world.Create("Lock", &o);
            entry.btn = &o.Add<eng::ui::Button>();
            // The lambda copies a pointer to the component, so it doesn't depend on the loop's
            // local names when the button is pressed later.
            entry.btn->onClick.Add(&entry, [e = &entry] { e->SlotClicked(); });
            entry.icon = &world.Create("Icon", &o).Add<eng::ui::Image>();
            entry.icon->sprite = "Difficulty" + std::to_string(id);
        }
        root.Add<CampaignDifficultyPopup>().slotParent = &slots;
    });
}

// The adventure page with its 25 slots 5 units apart along the map, the slot group, the difficulty
// button, the session and a camera looking at the map.
class AdventureMap : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        // Starting a battle changes scene, so the name needs a registered builder. An empty one is
        // enough, because the tests check that the change has begun and never look inside the new
        // scene.
        world.RegisterScene("GameScene", [](eng::World&) {});
        auto display = std::make_unique<eng::Display>();
        world.Provide(std::move(display));
        eng::TweenManager::Install(world);
        // The batch lasts until SetUp returns and so spans all the wiring below, where components
        // are added first and get their pointers afterwards.
        eng::World::Batch batch(world);
        session = &world.Create("SessionManager").Add<core::SessionManager>();
        cameraTarget = &world.Create("CameraTarget");
        eng::Object& cameraObject = world.Create("Camera");
        cameraObject.SetTag("MainCamera");
        auto& camera = cameraObject.Add<eng::Camera>();
        // The camera follows this separate object, so the camera tests read the target's position
        // and need not account for the offset of 50 up and 50 back.
        camera.followTarget = cameraTarget;
        camera.followOffset = {0, 50, -50};
        camera.hasFollowOffset = true;
        cameraObject.Add<core::CameraController>();

        eng::Object& pageObject = Child(*pageParent, "AdventurePage");
        pageObject.Add<eng::ui::InputGroup>();
        eng::Object& slots = Child(pageObject, "Slots");
        group = &slots.Add<eng::ui::InputGroup>();
        slots.Add<StageSlotManager>().canvasGroup = group;
        for (int i = 0; i < AdventurePage::TotalStageAmount; ++i) {
            eng::Object& o = Child(slots, "Slot" + std::to_string(i + 1));
            // Slot i stands at z = 5 x i, counted from 0, so the fourth slot is at 15. The camera
            // test depends on this spacing.
            o.SetLocalPosition({0, 0, 5.0f * static_cast<float>(i)});
            auto& slot = o.Add<StageSlot>();
            slot.valueText = &Child(o, "Number").Add<eng::ui::Text>();
            slot.frame = &o.Add<eng::ui::Image>();
            slot.claimSprite = "Claimed";
            slot.validSprite = "Open";
            slot.lockedSprite = "Locked";
            slot.validBorder = &Child(o, "Border");
            slot.lockIcon = &Child(o, "Lock");
            eng::Object& stars = Child(o, "Stars");
            slot.starGroup = &stars;
            slot.leftStar = &Child(stars, "Left").Add<eng::ui::Image>();
            slot.centerStar = &Child(stars, "Centre").Add<eng::ui::Image>();
            slot.rightStar = &Child(stars, "Right").Add<eng::ui::Image>();
            auto& button = o.Add<eng::ui::Button>();
            button.onClick.Add(&slot, [s = &slot] { s->Click(); });
            buttons.push_back(&button);
            // One counter serves all the slots, so a test that expects 0 also catches a battle
            // started by a slot other than the one it pressed.
            slot.OnBattleStartEvent.Add([this] { ++battleStarts; });
        }
        eng::Object& difficultyObject = Child(pageObject, "Difficulty");
        difficulty = &difficultyObject.Add<CampaignDifficultyBtn>();
        difficulty->icon = &Child(difficultyObject, "Icon").Add<eng::ui::Image>();
        eng::Object& name = Child(difficultyObject, "Name");
        name.Add<eng::ui::Text>();
        difficulty->descriptionLSE = &name.Add<eng::loc::LocalizedText>();
        difficulty->pfCampaignDifficultyPopup = ChooserTemplate();
        difficulty->OnUpdate.Add([this] { ++difficultyUpdates; });
        page = &pageObject.Add<AdventurePage>();
        page->stageParent = &slots;
        page->difficultyBtn = difficulty;
        map = &world.Create("Map");
        page->world = map;
        // This comes last, once the page has its slots, its button and its map.
        manager->SetCurrentPage(page);
    }

    // The index counts from 0 while stages count from 1: on difficulty 1, stage 6 is Slot(5).
    // There is no range check, so the index must stay below TotalStageAmount.
    StageSlot& Slot(int index) { return *page->StageSlots()[static_cast<std::size_t>(index)]; }
    // Selects a difficulty and notifies the widgets. The tests read the slots straight after this
    // call without a frame between, so the renumbering has to happen within it.
    void Show(int difficultyId) {
        save->SetAdventureSelectedDifficulty(difficultyId);
        save->SaveAndInvoke(false);
    }
    // Goes through the button's own click and gives the popup one frame to appear. The cast yields
    // null when the page has no popup or one of another type.
    CampaignDifficultyPopup* OpenChooser() {
        difficulty->CampaignDifficultyClicked();
        Frame();
        return dynamic_cast<CampaignDifficultyPopup*>(page->CurrentPopup());
    }

    core::SessionManager* session = nullptr;
    eng::Object* cameraTarget = nullptr;
    eng::ui::InputGroup* group = nullptr;
    std::vector<eng::ui::Button*> buttons;
    CampaignDifficultyBtn* difficulty = nullptr;
    AdventurePage* page = nullptr;
    eng::Object* map = nullptr;
    int battleStarts = 0;
    int difficultyUpdates = 0;
};

TEST_F(AdventureMap, SlotsTakeTheStagesAndLevelsOfTheShownDifficulty) {
    Frame();
    struct Case {
        int difficulty, index, stage, level;
    };
    // The stage is (difficulty - 1) x 25 + index + 1 and the level is index + 1. For difficulty 2
    // and index 4 that is 25 + 5 = stage 30, level 5. The rows take both ends of the four blocks,
    // where an error of one would show.
    const Case cases[] = {{1, 0, 1, 1},  {1, 24, 25, 25}, {2, 0, 26, 1}, {2, 4, 30, 5},   {2, 24, 50, 25},
                          {3, 0, 51, 1}, {3, 24, 75, 25}, {4, 0, 76, 1}, {4, 24, 100, 25}};
    for (const Case& c : cases) {
        Show(c.difficulty);
        EXPECT_EQ(Slot(c.index).StageId(), c.stage) << c.difficulty << "/" << c.index;
        EXPECT_EQ(Slot(c.index).GetLevelId(), c.level) << "stage " << c.stage;
        // The label carries the stage number over all difficulties, not the level: the first slot
        // of difficulty 4 reads 76, not 1.
        EXPECT_EQ(Slot(c.index).valueText->text, std::to_string(c.stage));
    }
}

TEST_F(AdventureMap, SlotsShowTheirLockStarsAndFrame) {
    // Pairs of stage and stars. Stage 3 is the last one won, so stage 4 is open without an entry
    // of its own and stage 5 stays locked.
    SetStages({{0, 3}, {1, 1}, {2, 2}, {3, 3}});
    Frame();
    struct Case {
        int stage;
        const char* sprite;
        bool left, right, centre, lock, stars, border;
    };
    // The second star is the right one.
    const Case cases[] = {{1, "Claimed", true, false, false, false, true, false},
                          {2, "Claimed", true, true, false, false, true, false},
                          {3, "Claimed", true, true, true, false, true, false},
                          {4, "Open", false, false, false, false, true, true},
                          {5, "Locked", false, false, false, true, false, false}};
    for (const Case& c : cases) {
        StageSlot& s = Slot(c.stage - 1);
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        EXPECT_EQ(s.frame->sprite, c.sprite);
        EXPECT_EQ(s.leftStar->Enabled(), c.left);
        EXPECT_EQ(s.rightStar->Enabled(), c.right);
        EXPECT_EQ(s.centerStar->Enabled(), c.centre);
        EXPECT_EQ(s.lockIcon->IsShown(), c.lock);
        EXPECT_EQ(s.starGroup->IsShown(), c.stars);
        EXPECT_EQ(s.validBorder->IsShown(), c.border);
    }
}

TEST_F(AdventureMap, BeforeAnyVictoryAndAfterTheTutorialOnlyStageOneIsOpen) {
    Frame();
    // -1 stands for a save with no victory at all and 0 for one with just the tutorial, which
    // counts as stage 0. Neither may open stage 2 or a second difficulty.
    for (const int last : {-1, 0}) {
        WinUpTo(last);
        Show(1);
        EXPECT_TRUE(Slot(0).IsValid()) << last;
        for (int i = 1; i < AdventurePage::TotalStageAmount; ++i)
            EXPECT_FALSE(Slot(i).IsValid()) << "stage " << i + 1 << " after " << last;
        EXPECT_EQ(CampaignDifficultySlotWidget::GetMaxDifficulty(), 1);
    }
    // 100 / 25 + 1 = 5, one more than the chooser has entries. Code that uses this value as a
    // difficulty id has to allow for a result without an entry.
    WinUpTo(100);
    EXPECT_EQ(CampaignDifficultySlotWidget::GetMaxDifficulty(), 5) << "no cap here";
}

TEST_F(AdventureMap, ChooserShowsLocksSelectionAndStarShares) {
    // Stages 1 to 10 at 3 stars (30 of 75), stages 26 to 50: 74 stars, 51 to 75: all 75.
    std::vector<core::PlayerData::Adventure::Stage> stages;
    for (int id = 1; id <= 10; ++id)
        stages.push_back({id, 3});
    for (int id = 26; id <= 50; ++id)
        stages.push_back({id, id == 26 ? 2 : 3});
    for (int id = 51; id <= 75; ++id)
        stages.push_back({id, 3});
    SetStages(stages);
    save->SetAdventureSelectedDifficulty(3);
    Frame();
    CampaignDifficultyPopup* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    // Shares are rounded down: 74 of 75 stars is 98.67 percent and shows as 98, so 100 appears
    // only for a full set. Difficulty 4 has no stars yet and reads 0.
    const char* shares[] = {"(40%)", "(98%)", "(100%)", "(0%)"};
    for (int id = 1; id <= 4; ++id) {
        CampaignDifficultySlotWidget* entry = chooser->GetSlotById(id);
        ASSERT_NE(entry, nullptr);
        // The argument is a variant, and std::get throws if it holds something other than a
        // string, so this line also pins the type.
        EXPECT_EQ(std::get<std::string>(entry->DescriptionLS().arguments.at("1")), shares[id - 1]) << id;
        // The highest open difficulty is 75 / 25 + 1 = 4.
        EXPECT_FALSE(entry->lockIcon->IsShown()) << id;
        EXPECT_TRUE(entry->Btn()->interactable) << id;
        // Being open and being selected are separate: all four entries are open here, but the
        // check mark belongs to the saved choice, 3.
        EXPECT_EQ(entry->validIcon->IsShown(), id == 3) << id;
    }
    // 24 / 25 + 1 = 1, so one victory short of the block's end leaves difficulty 1 alone open. The
    // chooser stays up meanwhile and must take the new locks from the save's notification.
    WinUpTo(24);
    save->SaveAndInvoke(false);
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(chooser->GetSlotById(id)->lockIcon->IsShown(), id > 1) << id;
        EXPECT_EQ(chooser->GetSlotById(id)->Btn()->interactable, id == 1) << id;
    }
}

TEST_F(AdventureMap, ChoosingADifficultySavesItRenumbersTheMapAndCloses) {
    WinUpTo(30);
    Frame();
    EXPECT_EQ(Slot(0).StageId(), 26) << "the first victory of stage 26 would have selected 2";
    // Goes back to difficulty 1 first, so that choosing 2 below is a real change and not a repeat
    // of the current selection.
    Show(1);
    CampaignDifficultyPopup* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->GetSlotById(2)->Btn()->Press();
    EXPECT_EQ(save->AdventureSelectedDifficulty(), 2);
    EXPECT_EQ(StoredSave().PlayerData.adventure.selectedDifficultyId, 2);
    EXPECT_EQ(Slot(0).StageId(), 26);
    // The counter runs from SetUp on, so the return to difficulty 1 and the choice of 2 may raise
    // one update between them.
    EXPECT_EQ(difficultyUpdates, 1);
    EXPECT_EQ(difficulty->icon->sprite, "Difficulty2");
    EXPECT_EQ(difficulty->descriptionLSE->stringReference.entry, "difficulty2");
    EXPECT_EQ(std::get<std::string>(difficulty->descriptionLSE->stringReference.arguments.at("1")), "")
        << "the name alone";
    // The choice takes effect at once, but the popup needs a frame to leave the page.
    Frame();
    EXPECT_EQ(page->CurrentPopup(), nullptr);

    // A locked difficulty cannot be chosen.
    chooser = OpenChooser();
    // With 30 victories the highest open difficulty is 30 / 25 + 1 = 2. Difficulty 3 would need
    // stage 50.
    chooser->GetSlotById(3)->Btn()->Press();
    EXPECT_EQ(save->AdventureSelectedDifficulty(), 2);
}

TEST_F(AdventureMap, AnOpenStageStartsItsBattleWithTheRunningBenedictions) {
    WinUpTo(25);
    save->SetBoostGoldStartDate(clock->Now());  // 30 minutes of gold benediction
    Frame();
    ASSERT_EQ(Slot(0).StageId(), 26);
    buttons[0]->Press();
    EXPECT_EQ(battleStarts, 1);
    // The battle gets both numbers: 26 identifies the stage over all difficulties, and 1 is its
    // level within difficulty 2.
    EXPECT_EQ(data->StageIndex, 26);
    EXPECT_EQ(data->LevelId, 1);
    ASSERT_EQ(data->Rewards.size(), 1u);
    // 30 + 20 x 26 = 550 gold, and a fifth more under the benediction.
    EXPECT_EQ(data->Rewards[0].amount, 660);
    EXPECT_TRUE(session->IsChangingScene());
    EXPECT_FALSE(group->interactable);

    // A second tap during the scene change starts nothing.
    buttons[0]->Press();
    EXPECT_EQ(battleStarts, 1);
}

TEST_F(AdventureMap, ALockedStageNeverStarts) {
    WinUpTo(3);
    Frame();
    // Clears the battle data first, so that a StageIndex of 0 at the end shows that none of the
    // attempts below wrote to it.
    data->InitGameData(0, 0, false, false, false);
    buttons[5]->Press();  // stage 6: stage 5 not won
    // Calling StartGame directly goes past the button, so the slot itself has to refuse a locked
    // stage.
    Slot(5).StartGame();
    // A slot drawn as open whose stage the save no longer opens (the save changed since).
    ASSERT_TRUE(Slot(3).validBorder->IsShown());
    SetStages({});
    // The slot still looks open here, as the line above the save change asserts. StartGame
    // therefore has to ask the save and not trust what was last drawn.
    Slot(3).StartGame();
    buttons[3]->Press();
    EXPECT_EQ(battleStarts, 0);
    EXPECT_EQ(data->StageIndex, 0);
    EXPECT_FALSE(session->IsChangingScene());
    EXPECT_TRUE(group->interactable);
}

TEST_F(AdventureMap, TheCameraLooksAheadOfTheLastStageWonOnlyWhenItIsShown) {
    WinUpTo(4);
    Frames(10);
    // Stage 4 is the fourth slot, at z = 15.
    EXPECT_NEAR(cameraTarget->Position().z, 15.0f + AdventurePage::FocusAhead, 1e-3f);
    EXPECT_TRUE(map->IsShown());
    page->Owner().SetActive(false);
    EXPECT_FALSE(map->IsShown()) << "the map shows only with its page";
}

TEST_F(AdventureMap, TheCameraStaysWhenTheLastStageWonIsOnAnotherDifficulty) {
    // Difficulty 2 holds stages 26 to 50, so no slot carries stage 25 and there is nothing to
    // focus on. The target keeps z = 0, where it was created.
    WinUpTo(25);  // selects difficulty 2, which does not hold stage 25
    save->SetAdventureSelectedDifficulty(2);
    Frames(10);
    EXPECT_NEAR(cameraTarget->Position().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
