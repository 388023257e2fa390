/*
 * Plays battles in a test world, opens the victory or defeat page on the result and checks what a
 * claim pays, stores and reports, and which scene follows. Rewards run from the battle's record
 * through the page's own list to the save and to the list kept for after the session. The save
 * store and the backend write to one shared log, so the order of storing and reporting is read
 * from the positions of its lines. Counters must be set before a page opens, because the stars are
 * taken from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Defeat/DefeatPage.h"
#include "game/Scripts/Canvas/GameScene/Victory/EndGameStats.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryPage.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryStarManager.h"
#include "game/Scripts/Cloud/Admob/RewardedAdsBtn.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Cloud/Events/PlayFabEvents.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Tweens/TextTween.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "services/backend/BackendClient.h"
#include "tests/game/save/SaveTestSupport.h"
#include "tests/game/sides/SidesFixture.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
namespace cloud = selvane::keldwyn::cloud;
using core::RewardData;
using core::RewardType;
using sides_test::EState;
using sides_test::Team;

// Logs each write of the save, so a test can see when it was stored against the other log lines.
class RecordingPreferences : public eng::MemoryPreferences {
public:
    void SetString(std::string_view key, std::string_view value) override {
        // Only the save's own key leaves a line, so other preferences cannot be mistaken for a
        // stored save.
        if (key == core::SaveManager::SaveKey) eng::Log::Info("store: save written");
        MemoryPreferences::SetString(key, value);
    }
};

// The backend as the result pages reach it: each statistic and event is a log line, so that a test
// sees the reports against the save's writes. Nothing is ever answered.
class LoggingBackend : public svc::BackendClient {
public:
    void SignIn(std::string, bool, svc::ResultCallback<svc::SignInResult>, svc::ErrorCallback) override {}
    void SetDisplayName(std::string, svc::ResultCallback<std::string>, svc::ErrorCallback) override {}
    void GetServerTime(svc::ResultCallback<eng::UtcTime>, svc::ErrorCallback) override {}
    void ReadPlayerData(svc::ResultCallback<svc::PlayerData>, svc::ErrorCallback) override {}
    void WritePlayerData(svc::PlayerData, svc::DoneCallback, svc::ErrorCallback) override {}
    // A batch becomes one line per statistic, such as "backend: GameCount = 13", so tests can find
    // and order the statistics one by one.
    void UpdateStatistics(std::vector<svc::StatisticUpdate> statistics, svc::DoneCallback,
                          svc::ErrorCallback) override {
        for (const auto& statistic : statistics)
            eng::Log::Info("backend: " + statistic.name + " = " + std::to_string(statistic.value));
    }
    // Builds the text the tests search for, for example backend: level_success {"level": 7}. Each
    // value has to hold a 64-bit integer, since std::get throws on any other alternative. Pairs
    // are joined without a separator, which suits bodies of a single key.
    void WriteEvent(std::string name, svc::EventBody body, svc::DoneCallback, svc::ErrorCallback) override {
        std::string text;
        for (const auto& [key, value] : body)
            text += "\"" + key + "\": " + std::to_string(std::get<std::int64_t>(value));
        eng::Log::Info("backend: " + name + " {" + text + "}");
    }
};

// The type is captured by value because the builder may run after this function has returned. Each
// line gets its own text child, where the slot shows its amount.
eng::TemplateRef RewardLine(RewardType type) {
    return eng::MakeTemplate("RewardLine", [type](eng::Object& root) {
        auto& slot = root.Add<ui::RewardSlot>();
        slot.rewardType = type;
        slot.amountText = &root.GetWorld().Create("Amount", &root).Add<eng::ui::Text>();
    });
}

// The victory page as its template would be: three stars under a hidden star manager, the reward
// lines, the ad button with its rewarded-ad child, and the end-of-battle counters.
eng::TemplateRef VictoryTemplate() {
    return eng::MakeTemplate("VictoryPage", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        root.Add<eng::ui::InputGroup>();
        auto& page = root.Add<ui::VictoryPage>();
        eng::Object& stars = world.Create("Stars", &root);
        auto& manager = stars.Add<ui::VictoryStarManager>();
        // Ids start at 1 because a star is shown when its id is no greater than the stars won:
        // with two stars, 1 and 2 show and 3 stays hidden.
        for (int id = 1; id <= 3; ++id) {
            auto& star = world.Create("Star" + std::to_string(id), &stars).Add<ui::VictoryStar>();
            star.id = id;
            manager.stars.emplace_back(&star);
        }
        // Hidden once the stars are built and listed. The opened page has to switch this object
        // on, which the star test checks through IsActive().
        stars.SetActive(false);
        page.starManager = &manager;
        page.rewardParent = &world.Create("Rewards", &root);
        eng::Object& ad = world.Create("AdButton", &root);
        page.adClaimBtn = &ad.Add<eng::ui::Button>();
        auto& rewarded = world.Create("RewardedAd", &ad).Add<ui::RewardedAdsBtn>();
        // Ties the ad's reward to the page, so a test that invokes OnRewardEvent runs OnAdClaim()
        // without any ad being played.
        rewarded.OnRewardEvent.AddBound(&page, [p = &page] { p->OnAdClaim(); });
    });
}

eng::TemplateRef DefeatTemplate() {
    return eng::MakeTemplate("DefeatPage", [](eng::Object& root) {
        root.Add<eng::ui::InputGroup>();
        root.Add<ui::DefeatPage>().rewardParent = &root.GetWorld().Create("Rewards", &root);
    });
}

// A running battle with the run's long-lived services (save, session, backend events) and the
// scene's interface, its reward-line catalogue and the two scenes a result page goes to.
class ResultPages : public sides_test::Battle {
protected:
    void SetUp() override {
        // The services go in before the session objects that use them. Provide() takes ownership
        // and returns a reference, so the fixture keeps plain pointers.
        prefs = &world.Provide<eng::Preferences>(std::make_unique<RecordingPreferences>());
        world.Provide<svc::BackendClient>(std::make_unique<LoggingBackend>());
        clock = &world.Provide<eng::Clock>(std::make_unique<eng::ManualClock>(core::testing::TestTime()));
        device = &world.Provide(std::make_unique<eng::Device>());
        // Stored() passes the same key when it reads the save back, so the two must stay equal.
        world.Provide(std::make_unique<core::SaveKeyOverride>(
            core::SaveKeyOverride{std::string(core::testing::kTestKey)}));
        // The scenes are empty: the tests need only their names, so that ActiveScene() can tell
        // where a claim led.
        for (const char* scene : {"MenuScene", "GameScene"})
            world.RegisterScene(scene, [](eng::World&) {});
        eng::World::Batch batch(world);
        session = &world.Create("Session");
        // A claim leads to a scene change, and the save and backend components have to outlive it.
        session->KeepAcrossLoads();
        session->Add<core::SessionManager>();
        session->Add<cloud::CloudManager>();
        saves = &session->Add<core::SaveController>();
        events = &session->Add<cloud::PlayFabEvents>();
        eng::Object& interface = world.Create("Interface");
        interface.Add<eng::ui::InputGroup>();
        gui = &interface.Add<ui::GUIManager>();
        gui->pageParent = &world.Create("Pages", &interface);
        auto& assets = interface.Add<ui::GUIAssets>();
        for (RewardType type : {RewardType::Gold, RewardType::Gem, RewardType::LuckyTicket})
            assets.rewardSlotList.push_back({type, RewardLine(type)});
        AddSpawner(Team::Human);
    }

    // The set-up record of a stage, as a stage slot leaves it; the battle then runs.
    void Play(int stage, std::vector<RewardData> rewards) {
        data->StageIndex = stage;
        data->Rewards = std::move(rewards);
        // PlayWithWave() sets orcWaves before it calls this, and its real wave then takes the
        // place of KeepOrcsAlive(). In the other tests the count is 0.
        if (orcWaves == 0) KeepOrcsAlive();
        ToRunning();
    }
    // Uses the stage's own rewards without the gold boost, so stage 7 starts with 170 gold.
    void Play(int stage) { Play(stage, core::GameData::GetStageRewards(stage, false)); }

    // Two Orc towers, of which the stars decide how many fell.
    void WinWithStars(int stars) {
        counters->OrcTowerCount = 2;
        // Both towers fallen gives 3 stars, one gives 2 and none gives 1.
        counters->OrcTowerLost = stars == 3 ? 2 : stars == 2 ? 1 : 0;
    }

    // The stars, rewards and lines are in place after one frame, so the returned page can be
    // checked at once. A test that listens for events of that frame creates the page itself.
    ui::VictoryPage& OpenVictory() {
        ui::VictoryPage* page = gui->CreateNewPage<ui::VictoryPage>(VictoryTemplate(), false);
        Frames(1);
        return *page;
    }
    ui::DefeatPage& OpenDefeat() {
        ui::DefeatPage* page = gui->CreateNewPage<ui::DefeatPage>(DefeatTemplate(), false);
        Frames(1);
        return *page;
    }

    // Reads the save afresh from the preferences instead of asking the SaveController, so it shows
    // what was written and not just what is held in memory.
    core::Save Stored() {
        return core::SaveManager::LoadGame({*prefs, *clock, *device, core::testing::kTestKey});
    }
    // The index of the first log line that contains the text, or -1.
    int LogIndex(std::string_view text) const {
        // The search starts at the oldest line, so a test clears the log first when earlier steps
        // could have left the same text.
        const auto& lines = log.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        // In the order checks a missing later line gives -1 and fails EXPECT_LT, provided the
        // earlier index was first found to be 0 or more.
        return -1;
    }

    static std::vector<std::pair<RewardType, int>> Amounts(const std::vector<RewardData>& rewards) {
        std::vector<std::pair<RewardType, int>> out;
        for (const RewardData& r : rewards)
            out.emplace_back(r.type, r.amount);
        return out;
    }
    // Reads the slots on the page. Set against Amounts(page.Rewards()), it shows whether the lines
    // follow the list, for example after a doubling.
    static std::vector<std::pair<RewardType, int>> Lines(const ui::VictoryPage& page) {
        std::vector<std::pair<RewardType, int>> out;
        for (const auto& slot : page.RewardsSlot())
            out.emplace_back(slot->RewardType(), slot->Amount());
        return out;
    }

    // These pointers are borrowed: the world owns what they point to, and SetUp() fills them in
    // for each test.
    eng::Preferences* prefs = nullptr;
    eng::Clock* clock = nullptr;
    eng::Device* device = nullptr;
    eng::Object* session = nullptr;
    core::SaveController* saves = nullptr;
    cloud::PlayFabEvents* events = nullptr;
    ui::GUIManager* gui = nullptr;
    int orcWaves = 0;
};

using Rewards = std::vector<std::pair<RewardType, int>>;

TEST_F(ResultPages, NewStarsPayGemsByStageAndAThirdStarALuckyTicket) {
    struct Case {
        int stage, savedStars, stars;
        Rewards expected;  // after the stage's gold
    };
    // At stage 7 each star above the saved count pays 5 gems, so 0 to 3 gives 15 and 2 to 3 gives
    // 5. One new star pays 6 at stage 30 and 7 at stage 50. The ticket appears only in rows where
    // the third star is new.
    const Case cases[] = {
        {7, 0, 3, {{RewardType::Gem, 15}, {RewardType::LuckyTicket, 1}}},  // first victory
        {7, 2, 2, {}},
        {7, 2, 3, {{RewardType::Gem, 5}, {RewardType::LuckyTicket, 1}}},
        {7, 3, 3, {}},  // three stars again: nothing new
        {30, 0, 1, {{RewardType::Gem, 6}}},
        {50, 1, 2, {{RewardType::Gem, 7}}},
    };
    ASSERT_EQ(core::GameConfig::GetGoldAmountFromStageId(7), 170);
    Play(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stage " << c.stage << ", saved " << c.savedStars << ", won " << c.stars);
        // Each case starts from an empty save, as stars recorded for an earlier row would count as
        // already won.
        saves->SetLocalSave({});
        if (c.savedStars > 0) saves->AddAdventureVictory(c.stage, c.savedStars);
        data->StageIndex = c.stage;
        // 100 is not the stage's 170, so the check shows that the page takes its gold from
        // BattleRewards and does not work it out from the stage again.
        data->BattleRewards = {{RewardType::Gold, 100}};
        WinWithStars(c.stars);
        ui::VictoryPage& page = OpenVictory();
        Rewards expected{{RewardType::Gold, 100}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(page.Stars(), c.stars);
        EXPECT_EQ(Amounts(page.Rewards()), expected);
        EXPECT_EQ(Lines(page), expected) << "one line per reward, in order";
        EXPECT_EQ(Amounts(data->BattleRewards), expected) << "added to the battle's own list";
        // Closed without a claim, so the rewards are not paid out. The frame lets the page go
        // before the next one opens.
        page.Close();
        Frames(1);
    }
}

TEST_F(ResultPages, TheClaimGrantsRecordsTheStageAndSavesBeforeReportingThenGoesToTheMenu) {
    Play(7);
    // Totals that start above zero show that the claim adds to them: 1000 + 170 gold is 1170, 12
    // battles become 13, 100 + 25 kills is 125, and 4 structures plus two towers and a crystal is
    // 7.
    saves->SetGold(1000);
    saves->SetBattleCount(12);
    saves->SetOrcKilledCount(100);
    saves->SetStructureKilledCount(4);
    WinWithStars(3);
    counters->OrcKill = 25;
    counters->BossKill = 2;
    counters->HumanKill = 9;
    counters->HumanSummoned = 14;
    counters->TowerConstructionCount = 3;
    counters->OrcCrystalCount = 1;
    counters->OrcCrystalLost = 1;
    ui::VictoryPage& page = OpenVictory();
    // Drops the lines of the set-up, so the first match of each text below comes from the claim.
    log.Clear();
    page.OnClaim();

    EXPECT_FALSE(page.IsInteractable());
    EXPECT_EQ(saves->Gold(), 1170);
    EXPECT_EQ(saves->Gem(), 15);
    EXPECT_EQ(saves->LuckyTicket(), 1);
    EXPECT_EQ(saves->OrcKilledCount(), 125);
    EXPECT_EQ(saves->EliteOrcKilledCount(), 2);
    EXPECT_EQ(saves->SoldierKillCount(), 9);
    EXPECT_EQ(saves->SoldierSummonedCount(), 14);
    EXPECT_EQ(saves->TowerConstructionCount(), 3);
    EXPECT_EQ(saves->StructureKilledCount(), 7) << "two towers and a crystal";
    EXPECT_EQ(saves->BattleCount(), 13);
    EXPECT_EQ(saves->BattleDefeatCount(), 0);
    ASSERT_NE(saves->GetAdventureStageById(7), nullptr);
    EXPECT_EQ(saves->GetAdventureStageById(7)->starCount, 3);
    EXPECT_EQ(saves->BattleVictoryCount(), 1);
    EXPECT_EQ(Amounts(data->AfterGameSessionRewards),
              (Rewards{{RewardType::Gold, 170}, {RewardType::Gem, 15}, {RewardType::LuckyTicket, 1}}));

    // Read before time moves on to the scene change, which shows that the claim itself stores the
    // save.
    const core::Save stored = Stored();
    EXPECT_EQ(stored.PlayerData.inventory.gold, 1170);
    EXPECT_EQ(stored.MetaData.battleCount, 13);
    const int written = LogIndex("store: save written");
    const int success = LogIndex("level_success {\"level\": 7}");
    const int maxLevel = LogIndex("AdventureMaxLevel = 7");
    const int games = LogIndex("GameCount = 13");
    ASSERT_GE(written, 0);
    EXPECT_LT(written, success) << "saved before the backend calls";
    EXPECT_LT(success, maxLevel);
    EXPECT_LT(maxLevel, games);

    EXPECT_FALSE(gui->Interactable()) << "the curtain's scene change has begun";
    Seconds(1.5f);
    EXPECT_EQ(world.ActiveScene(), "MenuScene");
}

TEST_F(ResultPages, AFailingBackendIsLoggedAndTheClaimStillChangesScene) {
    Play(3);
    // Removes only the event component, so the claim has nothing to report through while the save
    // still works. The frame lets the removal take effect before the page opens.
    events->Owner().GetWorld().Destroy(*events);
    Frames(1);
    ui::VictoryPage& page = OpenVictory();
    page.OnClaim();
    // A claim normally makes several reports, yet a single error is expected for all of them
    // together.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "PlayFab event error: "), 1u);
    EXPECT_EQ(LogIndex("backend: "), -1);
    EXPECT_EQ(Stored().MetaData.battleCount, 1) << "the save does not wait for the backend";
    Seconds(1.5f);
    EXPECT_EQ(world.ActiveScene(), "MenuScene");
}

TEST_F(ResultPages, TheAdDoublesEveryRewardOnceAndTheRewardsAreGrantedOnce) {
    Play(7);
    WinWithStars(3);
    ui::VictoryPage& page = OpenVictory();
    int doublings = 0;
    page.OnRewardDoubleEvent.Add([&] { ++doublings; });
    auto* rewarded = page.adClaimBtn->Owner().GetInChildren<ui::RewardedAdsBtn>();
    ASSERT_NE(rewarded, nullptr);
    rewarded->OnRewardEvent.Invoke();
    rewarded->OnRewardEvent.Invoke();  // a second ad's reward
    // Three new stars at stage 7 pay 170 gold, 15 gems and 1 ticket, and doubled once that is 340,
    // 30 and 2. A second doubling would show 680 gold.
    const Rewards doubled{{RewardType::Gold, 340}, {RewardType::Gem, 30}, {RewardType::LuckyTicket, 2}};
    EXPECT_EQ(doublings, 1);
    EXPECT_EQ(Amounts(page.Rewards()), doubled);
    EXPECT_EQ(Lines(page), doubled);
    EXPECT_FALSE(page.adClaimBtn->interactable);

    // The first claim settles the page. A second one taking effect would bring the gold to 680 and
    // the battle count to 2, and a late ad would change rewards that are already paid.
    page.OnClaim();
    page.OnClaim();                    // a double tap
    rewarded->OnRewardEvent.Invoke();  // an ad that ends after the claim
    EXPECT_EQ(saves->Gold(), 340);
    EXPECT_EQ(saves->Gem(), 30);
    EXPECT_EQ(saves->LuckyTicket(), 2);
    EXPECT_EQ(saves->BattleCount(), 1);
    EXPECT_EQ(saves->BattleVictoryCount(), 1);
    EXPECT_EQ(Amounts(data->AfterGameSessionRewards), doubled);
    EXPECT_EQ(log.Count("level_success"), 1u);
}

TEST_F(ResultPages, AnAdThatEndsAfterTheClaimChangesNothing) {
    Play(7);
    ui::VictoryPage& page = OpenVictory();
    page.OnClaim();
    // Called directly, without the button or the ad's event, so the page itself has to refuse it
    // after the claim.
    page.OnAdClaim();
    // The counters are left as the battle set them, which earns one star: 170 gold and 5 gems,
    // where a doubling would give 340 and 10.
    const Rewards claimed{{RewardType::Gold, 170}, {RewardType::Gem, 5}};
    EXPECT_EQ(Amounts(page.Rewards()), claimed);
    EXPECT_EQ(Lines(page), claimed);
    EXPECT_EQ(Amounts(data->AfterGameSessionRewards), claimed);
    EXPECT_EQ(saves->Gold(), 170);
}

TEST_F(ResultPages, ATutorialVictoryRecordsStageZeroReportsItAndHasNoAd) {
    Play(0);
    WinWithStars(1);
    ui::VictoryPage& page = OpenVictory();
    EXPECT_FALSE(page.adClaimBtn->Owner().IsShown());
    page.OnClaim();
    // Stage 0 must be treated as a real stage and not as an unset value: its victory is recorded,
    // pays the stage's gold and one star's 5 gems, and is reported as level 0.
    ASSERT_NE(saves->GetAdventureStageById(0), nullptr);
    EXPECT_EQ(saves->Gold(), core::GameConfig::GetGoldAmountFromStageId(0));
    EXPECT_EQ(saves->Gem(), 5);
    EXPECT_TRUE(log.Contains("level_success {\"level\": 0}"));
    EXPECT_TRUE(log.Contains("AdventureMaxLevel = 0"));
}

TEST_F(ResultPages, TheStarsShownAreThoseWonAndAFullSetIsAnnounced) {
    Play(7);
    for (int stars = 1; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        WinWithStars(stars);
        // Created without OpenVictory(), because the listeners have to be in place before the
        // frame in which the star events are raised.
        ui::VictoryPage* page = gui->CreateNewPage<ui::VictoryPage>(VictoryTemplate(), false);
        int full = 0, notFull = 0;
        page->starManager->OnFullStarsEvent.Add([&] { ++full; });
        page->starManager->OnNoFullStarsEvent.Add([&] { ++notFull; });
        Frames(1);
        EXPECT_TRUE(page->starManager->Owner().IsActive());
        for (const auto& star : page->starManager->stars)
            EXPECT_EQ(star->Owner().IsActive(), star->id <= stars) << "star " << star->id;
        // One of the two events is raised per page: the full one for 3 stars, the other for 1 or
        // 2.
        EXPECT_EQ(full, stars == 3 ? 1 : 0);
        EXPECT_EQ(notFull, stars == 3 ? 0 : 1);
        page->Close();
        Frames(1);
    }
}

TEST_F(ResultPages, EndOfBattleCountersCountUpToTheMatchAndTheShareOfStructuresDestroyed) {
    struct Case {
        int towers, towersLost, crystals, crystalsLost;
        float percent;
    };
    // Towers and crystals are counted together: 1 + 1 lost of 3 + 1 is 50 percent. With no
    // structures at all the result is 0, so the division by zero has to be avoided.
    const Case cases[] = {{3, 1, 1, 1, 50}, {2, 2, 0, 0, 100}, {0, 0, 0, 0, 0}, {0, 0, 2, 1, 50}};
    for (const Case& c : cases) {
        counters->OrcTowerCount = c.towers;
        counters->OrcTowerLost = c.towersLost;
        counters->OrcCrystalCount = c.crystals;
        counters->OrcCrystalLost = c.crystalsLost;
        EXPECT_FLOAT_EQ(core::EndGameStats::StructureDestroyedPercent(*counters), c.percent)
            << c.towers << " towers, " << c.crystals << " crystals";
    }

    Play(7);
    // The last row above left two crystals with one lost, which would otherwise enter the
    // percentage shown below.
    counters->OrcCrystalCount = counters->OrcCrystalLost = 0;
    counters->OrcKill = 42;
    counters->BossKill = 3;
    counters->DamageDealt = 5000;
    // One of four towers and no crystals gives the "25" expected from towerLostTween, which shows
    // the share destroyed and not the number lost.
    counters->OrcTowerCount = 4;
    counters->OrcTowerLost = 1;
    eng::Object& panel = world.Create("EndGameStats");
    // Kept inactive while the tweens are wired, so that all four slots are set before the count-up
    // starts.
    panel.SetActive(false);
    auto& stats = panel.Add<core::EndGameStats>();
    std::vector<core::TextTween*> tweens;
    for (eng::Ref<core::ValueTween>* slot :
         {&stats.orcKillTween, &stats.bossKillTween, &stats.towerLostTween, &stats.damageDealtTween}) {
        auto& tween = world.Create("Count", &panel).Add<core::TextTween>();
        tween.text = &tween.Owner().Add<eng::ui::Text>();
        tween.duration = 1;
        *slot = &tween;
        tweens.push_back(&tween);
    }
    panel.SetActive(true);
    // Longer than the tweens' duration of 1, so each has reached its final value.
    Seconds(1.2f);
    const std::vector<std::string> shown = {"42", "3", "25", "5000"};
    for (std::size_t i = 0; i < tweens.size(); ++i)
        EXPECT_EQ(tweens[i]->text->text, shown[i]);
}

// Adds a battle that is really lost, since the gold of a defeat depends on how many soldiers of
// the Orc wave died.
class Defeats : public ResultPages {
protected:
    // Two wave soldiers at one Orc spawner, of which the test kills some.
    void PlayWithWave(int stage, int gold, int killed) {
        // The spawner and its wave have to be in place before Play() sets the battle running.
        AddSpawner(Team::Orc, {0, 0, 100});
        waveSO->startingDuration = 0.1f;
        waveSO->waves.push_back(
            {{core::WaveCharacter{core::ESoliderType::Archer, 2, false, false, 0}}, 0.2f});
        orcWaves = 1;
        Play(stage, {{RewardType::Gold, gold}});
        // One second covers the 0.1 starting delay and the arrival of both soldiers. The asserts
        // that follow need this helper to return void.
        Seconds(1);
        ASSERT_EQ(orc->GetSoldiers().size(), 2u);
        for (int i = 0; i < killed; ++i)
            Kill(orc->GetSoldiers()[static_cast<std::size_t>(i)]->Owner());
        // Lets the deaths be counted before the surrender ends the battle.
        Frames(2);
        ASSERT_EQ(orc->OrcWaveKill(), killed);
        human->Surrender();
        Frames(1);
        ASSERT_EQ(manager->CurrentState(), EState::Defeat);
    }
};

TEST_F(Defeats, GoldIsTheStageGoldTimesTheShareOfWaveSoldiersKilled) {
    PlayWithWave(7, 131, 1);
    saves->SetBattleCount(4);
    saves->SetStructureKilledCount(2);
    counters->OrcKill = 1;
    // After a victory two fallen towers would raise the saved structure count from 2 to 4; after
    // this defeat it stays at 2.
    counters->OrcTowerCount = 2;
    counters->OrcTowerLost = 2;
    ui::DefeatPage& page = OpenDefeat();
    ASSERT_EQ(Amounts(page.Rewards()), (Rewards{{RewardType::Gold, 65}})) << "131 x 0.5, truncated";
    EXPECT_EQ(page.rewardParent->GetAllInChildren<ui::RewardSlot>().size(), 1u);
    EXPECT_EQ(Amounts(data->BattleRewards), (Rewards{{RewardType::Gold, 131}})) << "the set-up record stays";

    log.Clear();
    page.OnClaim();
    page.OnClaim();
    EXPECT_EQ(saves->Gold(), 65);
    EXPECT_EQ(saves->OrcKilledCount(), 1);
    EXPECT_EQ(saves->BattleDefeatCount(), 1);
    EXPECT_EQ(saves->BattleCount(), 5);
    EXPECT_EQ(saves->StructureKilledCount(), 2) << "a defeat counts no structures";
    EXPECT_EQ(Amounts(data->AfterGameSessionRewards), (Rewards{{RewardType::Gold, 65}}));
    EXPECT_EQ(Stored().PlayerData.inventory.gold, 65);
    // A defeat reports before it stores, the reverse of a victory, so both the game count and the
    // save must come after this line.
    const int failed = LogIndex("level_failed {\"level\": 7}");
    ASSERT_GE(failed, 0);
    EXPECT_LT(failed, LogIndex("GameCount = 5"));
    EXPECT_LT(failed, LogIndex("store: save written")) << "the scene change is asked for, then the save";
    EXPECT_EQ(log.Count("AdventureMaxLevel"), 0u);
    Seconds(1.5f);
    EXPECT_EQ(world.ActiveScene(), "MenuScene");
}

TEST_F(Defeats, NoWaveSoldierKilledShowsNoGoldLine) {
    // 130 x 0 is 0, and a reward of zero is left out of the list instead of being shown as an
    // empty line. The defeat itself still counts.
    PlayWithWave(7, 130, 0);
    ui::DefeatPage& page = OpenDefeat();
    EXPECT_TRUE(page.Rewards().empty());
    EXPECT_TRUE(page.rewardParent->GetAllInChildren<ui::RewardSlot>().empty());
    page.OnClaim();
    EXPECT_EQ(saves->Gold(), 0);
    EXPECT_EQ(saves->BattleDefeatCount(), 1);
}

// The parameter tells whether the player gave up through the manager.
class TutorialDefeats : public Defeats, public testing::WithParamInterface<bool> {};

TEST_P(TutorialDefeats, ALostTutorialGrantsNothingAndStartsAgainUnlessSurrendered) {
    const bool surrender = GetParam();
    PlayWithWave(0, 100, 1);
    // PlayWithWave() has already brought the defeat by surrendering the human side. Only this call
    // on the manager makes the claim lead to the menu instead of a new try.
    if (surrender) manager->Surrender();
    ui::DefeatPage& page = OpenDefeat();
    EXPECT_EQ(Amounts(page.Rewards()), (Rewards{{RewardType::Gold, 50}})) << "shown, not granted";
    log.Clear();
    page.OnClaim();
    EXPECT_EQ(saves->Gold(), 0);
    EXPECT_EQ(saves->BattleCount(), 0);
    EXPECT_EQ(saves->BattleDefeatCount(), 0);
    EXPECT_TRUE(data->AfterGameSessionRewards.empty());
    EXPECT_EQ(log.Count("backend: "), 0u) << "nothing reported";
    EXPECT_TRUE(log.Contains("store: save written")) << "the tutorial's flags are kept";
    Seconds(1.5f);
    EXPECT_EQ(world.ActiveScene(), surrender ? "MenuScene" : "GameScene");
}

INSTANTIATE_TEST_SUITE_P(Surrender, TutorialDefeats, testing::Bool());

TEST_F(ResultPages, AnAdButtonWithoutAnAdvertisingServiceGrantsNothingAndGivesInputBack) {
    Play(7);
    ui::VictoryPage& page = OpenVictory();
    int rewardsRaised = 0;
    auto* rewarded = page.adClaimBtn->Owner().GetInChildren<ui::RewardedAdsBtn>();
    rewarded->OnRewardEvent.Add([&] { ++rewardsRaised; });
    // Switched on first, so that the loss of input checked below comes from the press.
    gui->SetInteractable(true);
    page.adClaimBtn->Press();
    EXPECT_FALSE(gui->Interactable()) << "input is off from the click";
    // SetUp() provides no advertising service, so the attempt is over within one frame. Input has
    // to return then, or the page could no longer be used.
    Frames(1);
    EXPECT_TRUE(gui->Interactable());
    EXPECT_EQ(rewardsRaised, 0);
    EXPECT_EQ(saves->TotalAds(), 0);
    EXPECT_EQ(Amounts(page.Rewards()), (Rewards{{RewardType::Gold, 170}, {RewardType::Gem, 5}}));
}

}  // namespace
