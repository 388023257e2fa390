/*
 * Loads the shipped home scene without a window and checks that its parts are wired to each other
 * and to the data. The fixture prepares a world and a save, loads the scene and keeps a pointer to
 * its main page, from which the tests reach tabs, stage slots, unit cards and shop. One test
 * raises ad rewards and watches the gem balance, another builds the popup templates to look up
 * their texts. The save controller, the databases and the GUI manager are reached through
 * Instance(), so they can be used only after SetUp has loaded the scenes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/Setup.h"
#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventurePage.h"
#include "game/Scripts/Canvas/MenuScene/MainMenuPage.h"
#include "game/Scripts/Canvas/MenuScene/Popup/CampaignDifficulty/CampaignDifficultyPopup.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageSelectionBtn.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/FreeGemSlot.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/GoldSlot.h"
#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"
#include "game/Scripts/Cloud/Admob/RewardedAdsBtn.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/SODatabase.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "tests/support/Frames.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

// The shipped home scene, headless, for a player who has won the stages up to 3.
class HomeScene : public ::testing::Test {
protected:
    // The order matters: services and scene registration come before any load, and the save is set
    // between the two loads so that the home scene already starts with it. A fatal failure in here
    // makes googletest skip the test body, which is why the tests use home without checking it.
    void SetUp() override {
        content::InstallEngineServices(world);
        ASSERT_TRUE(content::RegisterScenes(world));
        world.LoadSceneNow("LoadingScene");
        core::Save save;
        // Stages 0 to 3 are recorded, which makes stage 4 the next one to play. The tab test
        // relies on this when it looks at the stage slots.
        for (int id = 0; id <= 3; ++id)
            save.PlayerData.adventure.stages.push_back({id, 3});
        core::SaveController::Instance()->SetLocalSave(save);
        world.LoadSceneNow("MenuScene");
        // Three frames of 1/30 s are run before the current page is asked for.
        test_support::StepFrames(world, 3, 1.0f / 30);
        // The cast gives null both when there is no current page and when it is of another type,
        // and the assertion below covers both.
        home = dynamic_cast<ui::MainMenuPage*>(ui::GUIManager::Instance()->CurrentPage());
        ASSERT_NE(home, nullptr) << "the home page is the page placed in the scene";
    }

    eng::World world;
    // Points into the world without owning anything, so it is valid only as long as the home scene
    // stays loaded.
    ui::MainMenuPage* home = nullptr;
};

TEST_F(HomeScene, TabsPagesAndStagesAreWiredInTheirOrder) {
    ASSERT_TRUE(home->bottomNavBar);
    const auto& buttons = home->bottomNavBar->NavBtnList();
    ASSERT_EQ(buttons.size(), 5u);
    const eng::Object& pages = *home->bottomNavBar->pageParent;
    ASSERT_EQ(pages.ChildCount(), 5u);
    // Each tab shows the page at its id - 1.
    EXPECT_EQ(buttons[0].Get(), home->shotNavBtn.Get());
    EXPECT_EQ(pages.Child(0)->Get<ui::ShopPage>(), home->shopPage.Get());
    EXPECT_EQ(buttons[1].Get(), home->upgradeNavBtn.Get());
    EXPECT_EQ(pages.Child(1)->Get<ui::UpgradePage>(), home->upgradePage.Get());
    // The middle tab is checked by the type of its page alone; its button is covered by the id
    // loop below.
    EXPECT_NE(pages.Child(2)->Get<ui::AdventurePage>(), nullptr);
    EXPECT_EQ(buttons[3].Get(), home->evolveNavBtn.Get());
    EXPECT_EQ(pages.Child(3)->Get<ui::EvolvePage>(), home->evolvePage.Get());
    EXPECT_EQ(buttons[4].Get(), home->rankedNavBtn.Get());
    // Ids count from 1 while the list counts from 0, so the button at index 2 has id 3 and belongs
    // to child 2 of the page parent.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->Id(), static_cast<int>(i) + 1);
    EXPECT_TRUE(pages.Child(2)->IsShown()) << "the adventure tab first";
    EXPECT_TRUE(home->upgradeNotification && home->evolveNotification && home->shopNotification);
    EXPECT_TRUE(home->pfSettings);

    const auto* adventure = pages.Child(2)->Get<ui::AdventurePage>();
    ASSERT_EQ(adventure->StageSlots().size(), static_cast<std::size_t>(ui::AdventurePage::TotalStageAmount));
    // Starts far below the road's coordinates so that the first slot passes. The comparison is
    // strict, so two slots at the same z fail.
    float lastZ = -1e9f;
    for (std::size_t i = 0; i < adventure->StageSlots().size(); ++i) {
        const ui::StageSlot& slot = *adventure->StageSlots()[i];
        EXPECT_EQ(slot.StageId(), static_cast<int>(i) + 1);
        EXPECT_GT(slot.Owner().Position().z, lastZ) << "the slots follow the road, in stage order";
        lastZ = slot.Owner().Position().z;
    }
    // Index 3 is stage 4, the one after the last stage in the save, and it is open. Index 4 is
    // stage 5, which still has to be closed.
    EXPECT_TRUE(adventure->StageSlots()[3]->IsValid());
    EXPECT_FALSE(adventure->StageSlots()[4]->IsValid());

    auto* flights = core::TweenRewardManager::Instance();
    ASSERT_NE(flights, nullptr);
    EXPECT_TRUE(flights->goldTarget && flights->gemTarget && flights->pfGoldTargetTween &&
                flights->pfGemTargetTween);
}

TEST_F(HomeScene, EveryUnitOfTheTeamHasItsCardOnTheUpgradePage) {
    const auto* database = core::SODatabase::Instance();
    const auto* catalogue = ui::GUIAssets::Instance();
    ASSERT_TRUE(database && catalogue);
    // Soldiers first, then towers, each in database order. The cards are gathered in the same
    // sequence below, so the two lists can be compared directly.
    std::vector<int> team;
    for (const auto& unit : database->soldierSOList)
        team.push_back(unit->id);
    for (const auto& tower : database->towerSOList)
        team.push_back(tower->id);
    for (const int id : team)
        EXPECT_TRUE(catalogue->GetUnitCardById(id)) << id;

    std::vector<int> shown;
    for (const auto& group :
         {home->upgradePage->upgradeSoldierUnitsGroup, home->upgradePage->upgradeTowerUnitsGroup})
        for (const ui::UnitCard* card : group->unitsParent->GetAllInChildren<ui::UnitCard>(true))
            shown.push_back(card->Id());
    // Comparing whole vectors catches a missing card, a card shown twice and a wrong order at
    // once.
    EXPECT_EQ(shown, team);
}

// The shop holds the data's packs and free gems; a free gem is given by the reward of the ad on its
// button, once, in order.
TEST_F(HomeScene, TheShopIsBuiltFromTheDataAndItsAdsGiveTheFreeGems) {
    const ui::ShopPage& shop = *home->shopPage;
    const auto packs = shop.goldSlotParent->GetAllInChildren<ui::GoldSlot>(true);
    const auto gifts = shop.freeSlotParent->GetAllInChildren<ui::FreeGemSlot>(true);
    ASSERT_GE(packs.size(), 1u);
    // The claims below need a first gift and a second one to try out of turn.
    ASSERT_GE(gifts.size(), 2u);
    for (std::size_t i = 0; i < gifts.size(); ++i)
        EXPECT_EQ(gifts[i]->id, static_cast<int>(i) + 1);
    auto* save = core::SaveController::Instance();
    // The balance is read before any claim, so the check at the end measures the gain and does not
    // depend on what the save began with.
    const int gems = save->Gem();
    // The second gift comes first and must be refused because the first is still unclaimed. Then
    // the first gift is accepted, and its repeat must be refused. Three rewards are raised and one
    // is paid.
    for (ui::FreeGemSlot* gift : {gifts[1], gifts[0], gifts[0]}) {
        auto* ad = gift->btn->Owner().GetInChildren<ui::RewardedAdsBtn>(true);
        ASSERT_NE(ad, nullptr);
        // Raising the event directly stands for an ad watched to its end, so no ad has to be
        // shown.
        ad->OnRewardEvent.Invoke();
    }
    EXPECT_EQ(save->Gem(), gems + gifts[0]->gemReward) << "only the first, once";
    EXPECT_EQ(save->LastFreeGemClaimed(), 1);
}

// Every string the home scene shows, its templates' included, in both languages.
TEST_F(HomeScene, EveryTextIsInEnglishAndInFrench) {
    // Either search may find nothing; the null check sits in the loop over the roots further down.
    std::vector<eng::Object*> roots{world.FindObject("MenuSceneCanvas"), world.FindObject("AdventureMap")};
    eng::Object& holder = world.Create("Templates");
    // The parent is switched off before anything is built under it, so the popups exist for their
    // texts without being opened.
    holder.SetActive(false);
    const auto* features = world.FindFirst<core::HomeFeatures>();
    ASSERT_NE(features, nullptr);
    const auto* difficulty = world.FindFirst<ui::CampaignDifficultyBtn>();
    ASSERT_NE(difficulty, nullptr);
    for (const eng::TemplateRef& pf :
         {home->pfSettings, features->pfLuckyWheelPopup, features->pfBenedictionsPopup,
          features->pfQuestPopup, features->pfDailyRewardPopup, difficulty->pfCampaignDifficultyPopup}) {
        ASSERT_TRUE(pf);
        world.Instantiate(*pf, &holder);
    }
    // The language popup, opened from the settings.
    const auto* language = holder.GetInChildren<core::LanguageSelectionBtn>(true);
    ASSERT_NE(language, nullptr);
    world.Instantiate(*language->pfLanguagePopup, &holder);
    roots.push_back(&holder);

    const auto& loc = eng::loc::Localization::Of(world);
    std::set<std::string> checked;
    for (eng::Object* root : roots) {
        ASSERT_NE(root, nullptr);
        for (const auto* text : root->GetAllInChildren<eng::loc::LocalizedText>(true)) {
            const auto& s = text->stringReference;
            // Many texts may share one string. The insertion fails for a table and entry already
            // seen, so each pair is looked up once.
            if (!checked.insert(s.table + "/" + s.entry).second) continue;
            for (const char* locale : {"en", "fr"})
                EXPECT_TRUE(loc.GetRaw(locale, s.table, s.entry))
                    << locale << ": " << s.table << "/" << s.entry;
        }
    }
    // Guards against a pass on nothing: if the search found few or no texts, the loop above would
    // succeed without checking much.
    EXPECT_GT(checked.size(), 25u);
}

}  // namespace
