/*
 * Opens the settings popup and the language popup from templates built in code, and checks that
 * their controls reach the volumes, haptics, frame rate, clipboard, save and selected language.
 * The session components hold the real values; the popup shows them on opening and writes back
 * through its toggle handlers. The fixture provides mixer, haptics, shell and strings before it
 * adds those components, and sets the current page before a popup is created on it. A language
 * choice goes from button to popup to entry, and its result comes back to the button.
 */
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Shell.h"
#include "engine/render/Display.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/FlagWidget.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguagePopup.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageSelectionBtn.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/SettingsPopup.h"
#include "game/Scripts/Canvas/PlaceholderPage.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Session/MixerAudioManager.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/Constants.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

// The session's settings owners (volumes, device settings, cloud bridge), a shell that opens
// nothing, three languages (French and English with flags, German without) and a page to open
// popups on.
class Settings : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        mixer = &world.Provide(eng::Audio::Open(eng::AudioOutput::Null)).Mixer();
        haptics = &world.Provide(std::make_unique<eng::Haptics>());
        // Provided as eng::Shell, so that it is registered under the interface and not under the
        // fake's own type. The cast back holds because the object was made as a FakeShell in the
        // same statement.
        shell = static_cast<eng::FakeShell*>(&world.Provide<eng::Shell>(std::make_unique<eng::FakeShell>()));
        auto& strings = eng::loc::Localization::Install(world);
        // Each language gets the same table, for example locale "fr" with version "v{0}", so the
        // version text reads the same in all three.
        for (const char* code : {"fr", "en", "de"})
            strings.LoadJson(
                std::string(R"({"locale": ")") + code + R"(", "tables": {"Settings": {"version": "v{0}"}}})",
                code);
        strings.SetSelectedLocale("en");
        eng::World::Batch batch(world);
        eng::Object& session = Child(*world.FindObject("Session"), "Settings");
        session.Add<core::HapticsReceiver>();
        sessionManager = &session.Add<core::SessionManager>();
        volumes = &session.Add<core::MixerAudioManager>();
        cloud = &session.Add<cloud::CloudManager>();
        auto& assets = *root->Get<GUIAssets>();
        // EN differs in case from the locale code en, so English gets its flag only if the lookup
        // ignores case. German has no entry, which gives the tests a language without a flag.
        for (const char* code : {"EN", "fr"})
            assets.FlagWidgets.push_back(
                {code, eng::MakeTemplate(std::string("Flag") + code, [code](eng::Object& o) {
                     o.Add<FlagWidget>().languageCode = code;
                 })});
        page = &Child(*pageParent, "Page").Add<PlaceholderPage>();
        manager->SetCurrentPage(page);
    }

    // A settings popup as its template makes it: four toggles, the id text and the version binder.
    SettingsPopup* OpenSettings() {
        auto pf = eng::MakeTemplate("Settings", [](eng::Object& o) {
            auto& popup = o.Add<SettingsPopup>();
            eng::World& w = o.GetWorld();
            using Handler = void (SettingsPopup::*)(bool);
            for (const auto& [toggle, handler] :
                 std::initializer_list<std::pair<eng::Ref<ToggleWidget>*, Handler>>{
                     {&popup.sounds, &SettingsPopup::OnSoundsStateChanged},
                     {&popup.musics, &SettingsPopup::onMusicsStateChanged},
                     {&popup.vibrations, &SettingsPopup::OnVibrationStateChanged},
                     {&popup.performance, &SettingsPopup::OnPerformanceStateChanged}}) {
                auto& widget = w.Create("Toggle", &o).Add<ToggleWidget>();
                // The handler is copied into the lambda, because the list it comes from ends with
                // the loop while the toggle calls back long after.
                widget.OnStateChangedEvent.Add(&popup, [p = &popup, handler](bool on) { (p->*handler)(on); });
                *toggle = &widget;
            }
            popup.playerId = &w.Create("Id", &o).Add<eng::ui::Text>();
            eng::Object& version = w.Create("Version", &o);
            version.Add<eng::ui::Text>();
            auto& binder = version.Add<eng::loc::LocalizedText>();
            // Argument 0 starts empty. The popup is expected to fill it in, and the pattern v{0}
            // then gives a v followed by the device's version.
            binder.stringReference = {"Settings", "version", {{"0", std::string()}}};
            popup.versionLSE = &binder;
            // Only two addresses are set. The one for the terms of service is left alone, which
            // the test of the opened pages relies on.
            popup.privacyPolicyUrl = "https://example.org/privacy";
            popup.supportUrl = "https://example.org/support";
        });
        auto* popup = page->CreateNewPopup<SettingsPopup>(pf);
        // Two frames run before the popup is handed over, so that a test reads it after it has had
        // time to start. The result may be null, which is why the tests assert it before use.
        Frames(2);
        return popup;
    }

    // The language button of the settings, and the popup template it opens.
    core::LanguageSelectionBtn& LanguageButton() {
        eng::Object& o = Child(*root, "LanguageButton");
        auto& button = o.Add<core::LanguageSelectionBtn>();
        button.flagParent = &Child(o, "Flag");
        button.languageTxt = &Child(o, "Name").Add<eng::ui::Text>();
        button.pfLanguagePopup = eng::MakeTemplate("Languages", [](eng::Object& p) {
            auto& popup = p.Add<LanguagePopup>();
            eng::Object& list = p.GetWorld().Create("List", &p);
            popup.languageSlotWidgetParent = &list;
            // A stale entry of the template, removed before the list is drawn.
            p.GetWorld().Create("Stale", &list).Add<LanguageSlotWidget>();
            popup.pfLanguageSlotWidget = eng::MakeTemplate("Entry", [](eng::Object& e) {
                auto& entry = e.Add<LanguageSlotWidget>();
                e.Add<eng::ui::Button>();
                entry.frameImg = &e.Add<eng::ui::Image>();
                entry.selectedColor = {1, 0.8f, 0, 1};
                entry.defaultColor = {0, 0, 0, 1};
                eng::Object& flag = e.GetWorld().Create("Flag", &e);
                // A drawn entry has to clear this flag first. FlagOf reads the first flag it
                // finds, so one left in place would show up as "placeholder" instead of the
                // language's code or "none".
                e.GetWorld().Create("Placeholder", &flag).Add<FlagWidget>().languageCode = "placeholder";
                entry.flagParent = &flag;
                entry.languageTxt = &e.GetWorld().Create("Name", &e).Add<eng::ui::Text>();
                entry.selectIcon = &e.GetWorld().Create("Check", &e);
            });
        });
        Frames(1);
        return button;
    }

    static std::string FlagOf(const eng::Object* parent) {
        auto flags = parent->GetAllInChildren<FlagWidget>();
        return flags.empty() ? std::string("none") : flags.front()->LanguageCode();
    }

    eng::loc::Localization& Strings() { return eng::loc::Localization::Of(world); }

    eng::AudioMixer* mixer = nullptr;
    eng::Haptics* haptics = nullptr;
    eng::FakeShell* shell = nullptr;
    core::SessionManager* sessionManager = nullptr;
    core::MixerAudioManager* volumes = nullptr;
    cloud::CloudManager* cloud = nullptr;
    PlaceholderPage* page = nullptr;
};

TEST_F(Settings, OpeningShowsTheSettingsAsTheyAreAndChangesNothing) {
    // Neither full nor zero, so it betrays a handler that runs while the popup opens: the toggle
    // shows on, and the sounds handler would turn 0.3 into 1.
    volumes->SetSoundFXVolume(0.3f);
    volumes->SetMusicVolume(0);
    sessionManager->SetHasVibration(false);
    sessionManager->SetHasPerformanceMode(true);
    SettingsPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->sounds->State());
    EXPECT_FALSE(popup->musics->State());
    EXPECT_FALSE(popup->vibrations->State());
    EXPECT_TRUE(popup->performance->State());
    EXPECT_FLOAT_EQ(volumes->SoundFXVolume(), 0.3f);
    EXPECT_FLOAT_EQ(volumes->MusicVolume(), 0);
    EXPECT_FALSE(sessionManager->HasVibration());
    EXPECT_TRUE(sessionManager->HasPerformanceMode());
    EXPECT_EQ(popup->playerId->text, "Player ID: LocalPlayerId");
    EXPECT_EQ(popup->versionLSE->target ? popup->versionLSE->target->text
                                        : popup->versionLSE->Owner().Get<eng::ui::Text>()->text,
              "v" + device->Version());
}

TEST_F(Settings, TogglesReachTheMixerTheHapticsAndTheFrameRate) {
    volumes->SetSoundFXVolume(0.3f);
    SettingsPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    // A volume switched back on is full, not what it was.
    popup->sounds->ChangeState();
    EXPECT_FLOAT_EQ(volumes->SoundFXVolume(), 0);
    // A volume of 0 has no finite value in decibels, so the mixer is expected at -80 dB as its
    // floor.
    EXPECT_NEAR(*mixer->GetFloat("SoundFXVolume"), -80, 0.01);
    popup->sounds->ChangeState();
    EXPECT_FLOAT_EQ(volumes->SoundFXVolume(), 1);
    popup->musics->ChangeState();
    EXPECT_FLOAT_EQ(volumes->MusicVolume(), 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(preferences->GetFloat(core::Constants::Player_Prefs_Musics_Key, -1), 0);

    popup->vibrations->ChangeState();
    EXPECT_FALSE(haptics->IsEnabled());
    EXPECT_FALSE(haptics->Play(eng::HapticPreset::LightImpact));
    popup->vibrations->ChangeState();
    EXPECT_TRUE(haptics->IsEnabled());

    // The starting mode is read, not assumed. If it was on, one change gives the economy rate,
    // otherwise the performance rate.
    const bool performance = popup->performance->State();
    popup->performance->ChangeState();
    EXPECT_EQ(sessionManager->HasPerformanceMode(), !performance);
    EXPECT_EQ(world.Find<eng::Display>()->targetFrameRate, performance
                                                               ? core::SessionManager::EconomyFrameRate
                                                               : core::SessionManager::PerformanceFrameRate);
}

TEST_F(Settings, CopiesThePlayerIdAndOpensTheConfiguredPages) {
    SettingsPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    popup->CopyPlayerId();
    EXPECT_EQ(shell->clipboard, "LocalPlayerId");
    popup->OpenPrivacyPolicyUrl();
    popup->OpenSupportUrl();
    // An address left empty opens nothing.
    popup->OpenTermsOfServiceUrl();
    EXPECT_EQ(shell->opened,
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/support"}));
}

TEST_F(Settings, ReplayingTheTutorialStartsStageZeroWithoutBenedictionsAndKeepsTheProgress) {
    WinUpTo(6);
    // Starts a boost at the session's current date, so that an empty boost list later on is not
    // just the result of having none.
    save->SetBoostAttackStartDate(sessionManager->Date());
    save->Save(false);
    // Copied after Save, so what saving itself changes is already in it.
    core::Save before = save->LocalSave();
    SettingsPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    popup->StartTuto();
    EXPECT_EQ(data->StageIndex, 0);
    EXPECT_EQ(data->LevelId, 0);
    EXPECT_EQ(
        data->BluePlayerData.boostSOList.value_or(std::vector<std::shared_ptr<const core::BoostSO>>{}).size(),
        0u);
    EXPECT_TRUE(sessionManager->IsChangingScene());
    // Play time may move on while the popup is open, so it is taken over from the current save.
    // The rest of the JSON has to match as it stands.
    before.MetaData.playTimeSeconds = save->LocalSave().MetaData.playTimeSeconds;
    EXPECT_EQ(save->LocalSave().ToJson(), before.ToJson());
}

#if KELDWYN_DEVELOPMENT
TEST_F(Settings, DevelopmentActionsChangeTheSaveAndStoreIt) {
    SettingsPopup* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    // With no victory yet, the next stage is the tutorial's.
    popup->AddLevel();
    popup->AddLevel();
    // StoredSave loads from the preferences and not from the controller's memory, so it shows that
    // the action was stored. The size is asserted first because the next lines index both stages.
    ASSERT_EQ(StoredSave().PlayerData.adventure.stages.size(), 2u);
    EXPECT_EQ(StoredSave().PlayerData.adventure.stages[0].id, 0);
    EXPECT_EQ(StoredSave().PlayerData.adventure.stages[1].id, 1);
    EXPECT_EQ(StoredSave().PlayerData.adventure.stages[1].starCount, 3);
    popup->GiveGold();
    popup->GiveGem();
    EXPECT_EQ(StoredSave().PlayerData.inventory.gold, 1000);
    EXPECT_EQ(StoredSave().PlayerData.inventory.gem, 100);

    // A reset stores a fresh save and sends it to the cloud on the next frame.
    popup->ResetSave();
    const core::Save reset = StoredSave();
    EXPECT_TRUE(reset.PlayerData.adventure.stages.empty());
    EXPECT_EQ(reset.PlayerData.inventory.gold, 0);
    EXPECT_EQ(reset.MetaData.saveId, 2);
    // No frame has run since the reset, so the save is still waiting here. The timer already
    // stands at or over the full duration, which makes it due.
    EXPECT_FALSE(cloud->PendingSave().empty());
    EXPECT_GE(cloud->CurrentCloudSaveTime(), cloud::CloudManager::CloudSaveDuration);
}
#endif

TEST_F(Settings, LanguagePopupListsEveryLanguageByCodeWithItsFlagAndMarksTheSelectedOne) {
    core::LanguageSelectionBtn& button = LanguageButton();
    EXPECT_EQ(FlagOf(button.flagParent.Get()), "EN");
    EXPECT_EQ(button.languageTxt->text, "English");

    button.BtnClicked();
    Frames(2);
    auto* popup = world.FindFirst<LanguagePopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<LanguageSlotWidget*> entries = popup->Entries();
    ASSERT_EQ(entries.size(), 3u);  // the template's stale entry is gone
    // The languages were loaded as fr, en, de but are listed by code, so index 0 is German, 1
    // English and 2 French in the checks below.
    const std::vector<std::string> codes{"de", "en", "fr"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_EQ(entries[i]->widgetData.Locale.code, codes[i]);
        EXPECT_EQ(FlagOf(entries[i]->flagParent.Get()), i == 0 ? "none" : (i == 1 ? "EN" : "fr"));
        EXPECT_EQ(entries[i]->selectIcon->IsShown(), i == 1);
        EXPECT_EQ(entries[i]->frameImg->color, i == 1 ? entries[i]->selectedColor : entries[i]->defaultColor);
    }
    EXPECT_EQ(entries[2]->languageTxt->text, "français");

    int heard = 0, refreshed = 0;
    popup->OnNewLanguageSelected().Add([&heard] { ++heard; });
    save->OnSaveTriggered.Add([&refreshed] { ++refreshed; });
    entries[2]->Button()->onClick.Invoke();
    EXPECT_EQ(Strings().SelectedLocale()->code, "fr");
    EXPECT_EQ(preferences->GetString("selected-locale"), "FR");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(entries[2]->selectIcon->IsShown());
    EXPECT_FALSE(entries[1]->selectIcon->IsShown());
    // Nothing touches the button here; it follows the choice made in the popup.
    EXPECT_EQ(button.languageTxt->text, "français");
    EXPECT_EQ(FlagOf(button.flagParent.Get()), "fr");
    EXPECT_FALSE(popup->Disable());  // it stays open

    // The selected one again: stored and announced again, nothing else moves.
    preferences->DeleteKey("selected-locale");
    entries[2]->Button()->onClick.Invoke();
    EXPECT_EQ(preferences->GetString("selected-locale"), "FR");
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(entries[2]->selectIcon->IsShown());

    // A language without a flag: the button shows none.
    entries[0]->Button()->onClick.Invoke();
    // "none" shows that the French flag of the previous choice was taken away and not left
    // standing.
    EXPECT_EQ(FlagOf(button.flagParent.Get()), "none");
    EXPECT_EQ(preferences->GetString("selected-locale"), "DE");
}

// Needs no world, as StoredCode is static. Language and region are both raised, so fr-CA becomes
// FR-CA, and EN stays as it is.
TEST(LanguageCodes, AreStoredUpperCased) {
    for (const auto& [code, stored] : std::vector<std::pair<std::string, std::string>>{
             {"fr", "FR"}, {"fr-CA", "FR-CA"}, {"pt-br", "PT-BR"}, {"EN", "EN"}})
        EXPECT_EQ(LanguagePopup::StoredCode(code), stored);
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
