/*
 * Walks through the settings, the successes and the shop of the home scene by tapping their
 * widgets, and compares the widgets with the services behind them: the audio manager, the
 * localization, the preferences and the save. Every test starts the scene from the same seasoned
 * save, whose 500 gold and 45 gems are the base of the shop's sums. Objects are looked up by name
 * below a parent, which keeps apart equal names such as the "Close" of two open popups.
 */
#include <string>

#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Success/SuccessPopup.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguagePopup.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/SettingsPopup.h"
#include "game/Scripts/Canvas/MenuScene/ShopPage/ShopPage.h"
#include "game/Scripts/Session/MixerAudioManager.h"
#include "tests/e2e/OnScreenMenu.h"

namespace e2e {
namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

// A player past stage 4 (every tab and home feature open but the ranked one), with some gems.
core::Save Seasoned() {
    core::Save save;
    for (int id = 0; id <= 4; ++id)
        save.PlayerData.adventure.stages.push_back({id, 3});
    save.PlayerData.inventory.gold = 500;
    save.PlayerData.inventory.gem = 45;
    save.MetaData.orcKillCount = 130;
    save.MetaData.battleVictoryCount = 12;
    return save;
}

class MenuFeatures : public OnScreenMenu {
protected:
    // The redirection is static and outlives the scene, so a test that stops halfway must not
    // leave a section chosen for the next one.
    void TearDown() override { ui::ShopPage::RedirectionId = 0; }

    // Searches at any depth below the parent. A missing object is recorded as a failure and
    // replaced by a placeholder, so calls can be nested, as in In(In(a, "sounds"), "Switch"),
    // without a null check at each level.
    eng::Object& In(const eng::Object& parent, const std::string& name) {
        eng::Object* o = parent.FindDeep(name);
        if (!o) ADD_FAILURE() << "no " << name << " under " << parent.Name();
        return o ? *o : world.Create("Missing " + name);
    }
    // An object without a text gives an empty string, so a comparison with it fails in plain words
    // where a null pointer would crash.
    std::string TextOf(const eng::Object& o) {
        const auto* text = o.Get<eng::ui::Text>();
        return text ? text->text : std::string();
    }
};

TEST_F(MenuFeatures, SettingsSwitchTheSoundAndTheLanguageTurnsTheHomeFrench) {
    ASSERT_NO_FATAL_FAILURE(Start(Seasoned()));
    Tap(Find("Settings"));
    Frames(10);
    auto* settings = world.FindFirst<ui::SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    Shot("menu-settings");
    // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
    // the id itself open.
    EXPECT_EQ(settings->playerId->text.rfind("Player ID: ", 0), 0u) << settings->playerId->text;
    // The sound has to be on at first, so that the false after the tap is the tap's doing.
    EXPECT_TRUE(settings->sounds->State());

    Tap(In(In(settings->Owner(), "sounds"), "Switch"));
    EXPECT_FALSE(settings->sounds->State());
    EXPECT_EQ(core::MixerAudioManager::Instance()->SoundFXVolume(), 0);

    Tap(In(settings->Owner(), "Language"));
    Frames(10);
    auto* languages = world.FindFirst<ui::LanguagePopup>();
    ASSERT_NE(languages, nullptr);
    ASSERT_EQ(languages->Entries().size(), 2u);
    Shot("menu-language");
    ui::LanguageSlotWidget* french = languages->Entries()[1];
    // The entry is taken by its position, so its code is checked before it is tapped.
    ASSERT_EQ(french->widgetData.Locale.code, "fr");
    Tap(french->Owner());
    Frames(5);
    EXPECT_EQ(eng::loc::Localization::Of(world).SelectedLocale()->code, "fr");
    // The choice is stored too, and in capitals: "FR" here against the locale's own code "fr".
    EXPECT_EQ(world.Find<eng::Preferences>()->GetString("selected-locale"), "FR");
    EXPECT_TRUE(french->selectIcon->IsShown());
    Shot("menu-language-fr");
    Tap(In(languages->Owner(), "Close"));
    Frames(10);
    // The settings popup stayed open beneath the language popup, so its label has to follow the
    // change.
    EXPECT_EQ(TextOf(In(In(settings->Owner(), "Language"), "Name")), "français");
    Shot("menu-settings-fr");
    Tap(In(settings->Owner(), "Close"));
    Frames(10);
    // The language must reach the home page behind the popups as well, not just the popup where it
    // was chosen.
    EXPECT_EQ(TextOf(In(Find("Tabshop"), "Label")), "Boutique");
    Seconds(1);
    Shot("menu-home-fr");
}

TEST_F(MenuFeatures, ASuccessIsClaimedFromTheHomeButton) {
    ASSERT_NO_FATAL_FAILURE(Start(Seasoned()));
    Tap(In(Find("Success"), "Button"));
    Frames(10);
    auto* successes = world.FindFirst<ui::SuccessPopup>();
    ASSERT_NE(successes, nullptr);
    const int waiting = successes->GetNotificationCount();
    EXPECT_GT(waiting, 0);
    Shot("menu-successes");
    // The most claimable success comes first.
    ui::QuestSlot* first = successes->Slots().front();
    // Gems and reward are both read before the tap: the reward depends on the quest's level, which
    // a claim may move on.
    const int gems = core::SaveController::Instance()->Gem();
    const int reward = first->GetRewardValue(first->GetData().level);
    Tap(In(first->Owner(), "Claim"));
    Frames(20);
    EXPECT_EQ(core::SaveController::Instance()->Gem(), gems + reward);
    // One claim uses up exactly one notification.
    EXPECT_EQ(successes->GetNotificationCount(), waiting - 1);
    Shot("menu-successes-claimed");
}

TEST_F(MenuFeatures, TheShopSellsGoldForGemsAndTheCountersOpenItOnTheirSection) {
    ASSERT_NO_FATAL_FAILURE(Start(Seasoned()));
    Tap(Find("Tabshop"));
    Frames(15);
    auto* shop = world.FindFirst<ui::ShopPage>();
    ASSERT_NE(shop, nullptr);
    Shot("menu-shop");

    // The top bar's gold counter, from the adventure tab: the shop opens on its gold packs.
    Tap(Find("Tabadventure"));
    // The shop is left again first, so that the gold counter, and not the tab, is what opens it
    // next.
    Frames(10);
    Tap(Find("Gold"));
    Frames(15);
    EXPECT_FALSE(shop->Disable());
    // The redirection must be spent by now; one left over would still be waiting when the page
    // next opens.
    EXPECT_EQ(ui::ShopPage::RedirectionId, 0);
    EXPECT_TRUE(shop->scrollRectTools->HasElementInViewport(
        *In(shop->Owner(), "GoldPack1").Get<eng::ui::RectTransform>()));
    Shot("menu-shop-gold");

    // Last stage won 4: 30 + 20 x 4 = 110 gold a victory, ten of them for 20 gems.
    auto* save = core::SaveController::Instance();
    Tap(In(In(shop->Owner(), "GoldPack1"), "Buy"));
    Frames(20);
    // 45 - 20 = 25 gems, and the ten victories are worth 10 x 110 = 1100 gold.
    EXPECT_EQ(save->Gem(), 25);
    EXPECT_EQ(save->Gold(), 500 + 1100);
    Tap(In(In(shop->Owner(), "GoldPack2"), "Buy"));  // 50 gems: refused
    Frames(5);
    // 25 gems do not cover the 50 asked, so the balance stays untouched.
    EXPECT_EQ(save->Gem(), 25);
    Shot("menu-shop-bought");
}

}  // namespace
}  // namespace e2e
