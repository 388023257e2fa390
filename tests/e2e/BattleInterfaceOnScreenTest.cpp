/*
 * Plays whole battles through real input and checks both the pixels drawn and the save left on
 * disk. The shared fixture opens a seeded battle with an empty preferences file, turns taps into
 * SDL finger events, and lets Play summon units until a condition, a time limit or the end of the
 * match. Two suites build on it: one follows a victory and a surrender through the claim to the
 * menu, the other looks at the wave banner, the damage numbers and the boss bar. Start must run
 * first, since Tap, Play and StoredSave rely on the open world and its data folder.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "OnScreenBattle.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/GameScene/Defeat/DefeatPage.h"
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBar.h"
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBarShield.h"
#include "game/Scripts/Canvas/GameScene/Game/GameMessage.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryPage.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/WorldCanvas/WorldCanvasMessage.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/Save/SaveManager.h"
#include "tests/support/OpensslSave.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using EState = GameManager::EState;

// A battle played in an offscreen window with taps pushed to SDL as a finger would make them, its
// save kept in a preferences file in a data folder of its own.
class PlayedOnScreen : public e2e::OnScreenBattle {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;
    // A tenth of a second a frame: at double speed, the ten physics steps a frame may take.
    static constexpr float kStep = 0.1f;

    // The folder is emptied and the generator seeded before Open, so that loading the scene
    // already meets an empty save and the seeded random sequence.
    void Start(int stage) {
        // Of this process alone: other checkouts run the same tests at the same time.
        dataDir = std::filesystem::temp_directory_path() /
                  ("keldwyn-e2e-data-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder under the same process id and
        // test name; its old save would upset the exact gold and battle counts.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        eng::Random::Global().Seed(1);
        Open("Keldwyn e2e", kWidth, kHeight,
             std::make_unique<eng::SqlitePreferences>((dataDir / "preferences.db").string()), stage);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    GameManager* Match() { return GameManager::Instance(); }
    ui::GamePage& Page() { return *world.FindObject("GamePage")->Get<ui::GamePage>(); }
    void Steps(int n) { test_support::StepFrames(world, n, kStep); }

    // A finger down on the element's centre in one frame and up in the next.
    void Tap(const eng::Object& element) {
        const eng::ui::Rect r = element.Get<eng::ui::RectTransform>()->ScreenRect();
        SDL_Event e{};
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        // SDL finger coordinates are fractions of the window, not pixels: a centre at x 640 of
        // 1280 gives 0.5, and one at y 180 from the bottom of 720 gives 0.75.
        e.tfinger.x = (r.x + r.width / 2) / kWidth;
        e.tfinger.y = 1 - (r.y + r.height / 2) / kHeight;  // SDL's rows run from the top
        e.type = SDL_FINGERDOWN;
        SDL_PushEvent(&e);
        // Each event gets a frame of its own, so a tap costs two frames; Play counts them in its
        // rhythm.
        Steps(1);
        e.type = SDL_FINGERUP;
        SDL_PushEvent(&e);
        Steps(1);
    }
    eng::Object& Named(const std::string& name) {
        eng::Object* o = world.FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    // At double speed, while the match runs, for at most `seconds` and until `done` holds: every
    // second of game time, a tap on the dearest card the elixir pays for.
    void Play(
        float seconds, const std::function<bool()>& done = [] { return false; }) {
        // Relies on the states up to Starting coming first in EState. The wait is bounded at ten
        // frames, and a later call in the same match passes straight through.
        for (int i = 0; i < 10 && Match()->CurrentState() <= EState::Starting; ++i)
            Steps(1);
        // A fatal assertion leaves only this function, which is why callers wrap Play in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(Match()->IsRunning());
        // The button is tapped only when needed, so a second Play in the same match keeps the
        // speed the first one set.
        if (Match()->TimeScaleLevel() != 2) Tap(Named("TimeScaleBtn"));
        ASSERT_EQ(Match()->TimeScaleLevel(), 2);
        const double end = world.GetTime().time + seconds;
        while (Match()->IsRunning() && world.GetTime().time < end && !done()) {
            const float elixir = Match()->HumanPlayer()->PlayerElixirModule()->CurrentValue();
            ui::UnitCard* dearest = nullptr;
            // The strict comparison keeps the first of equally dear cards: with 5 elixir and costs
            // 3, 5, 5 and 7, the second card is chosen.
            for (ui::UnitCard* card : Page().GetCards())
                if (card->GameElixirCost() <= elixir &&
                    (!dearest || card->GameElixirCost() > dearest->GameElixirCost()))
                    dearest = card;
            if (dearest) Tap(dearest->Owner());
            // A round lasts five frames either way: a tap has already used two, so three remain;
            // without one, all five run here. At 0.1 s a frame and double speed that makes one
            // second. The condition is tested before each frame, so Play stops close to the moment
            // it holds.
            for (int i = dearest ? 2 : 0; i < 5 && !done(); ++i)
                Steps(1);
        }
    }

    // The save as stored in the data folder, decrypted by the openssl command line.
    eng::Json StoredSave() {
        // Opens the file through a second store, so the checks see what reached the disk and not
        // what the running game holds in memory.
        eng::SqlitePreferences store((dataDir / "preferences.db").string());
        const auto text = test_support::DecryptWithOpenssl(store.GetString(core::SaveManager::SaveKey),
                                                           core::SaveManager::ConfiguredKey(), dataDir);
        EXPECT_TRUE(text.has_value());
        // A failed decryption is recorded above and yields a null Json, so the empty optional is
        // never dereferenced.
        return text ? eng::Json::parse(*text) : eng::Json{};
    }

    // The upper bound on green and the low blue keep white out: (240, 190, 60) counts as gold,
    // (255, 255, 255) does not.
    static bool Gold(glm::ivec3 c) { return c.r > 200 && c.g > 150 && c.g < 225 && c.b < 110; }
    static bool Green(glm::ivec3 c) { return c.g > 130 && c.g > c.r + 50 && c.g > c.b + 50; }

    std::filesystem::path dataDir;
};

class ResultPagesOnScreen : public PlayedOnScreen {
protected:
    void SetUp() override { Start(1); }
};

TEST_F(ResultPagesOnScreen, AWonBattleShowsItsStarsAndRewardsAndTheClaimStoresThemAndGoesHome) {
    // 400 s is only a ceiling: Play returns as soon as the match stops running, and the state is
    // checked next.
    ASSERT_NO_FATAL_FAILURE(Play(400));
    ASSERT_EQ(Match()->CurrentState(), EState::Victory) << world.GetTime().time;
    Steps(20);
    auto* page = world.FindFirst<ui::VictoryPage>();
    ASSERT_NE(page, nullptr) << "the victory page opens over the battle";
    const eng::Image& shot = Shot("victory");
    EXPECT_GT(Count(shot, 60, 330, Gold), 6000) << "the ribbon and the stars won";
    // Stars and gold are copied out before the claim, because the page belongs to the battle scene
    // that the claim leaves.
    const int stars = page->Stars();
    int shown = 0;
    for (const auto& star : page->starManager->stars)
        shown += star->Owner().IsActive() ? 1 : 0;
    EXPECT_EQ(shown, stars);
    ASSERT_FALSE(page->RewardsSlot().empty());
    const int gold = page->Rewards().front().amount;
    EXPECT_EQ(page->RewardsSlot().front()->Amount(), gold);

    Tap(Named("ClaimButton"));
    // Forty frames of 1/30 s, about 1.3 s, give the change of scene time to finish.
    test_support::StepFrames(world, 40, 1.0f / 30);
    EXPECT_EQ(world.ActiveScene(), "MenuScene");
    const core::SaveController& saves = *core::SaveController::Instance();
    EXPECT_EQ(saves.Gold(), gold);
    EXPECT_EQ(saves.BattleCount(), 1);
    const eng::Json stored = StoredSave();
    EXPECT_EQ(stored["PlayerData"]["inventory"]["gold"], gold);
    EXPECT_EQ(stored["PlayerData"]["adventure"]["stages"][0]["starCount"], stars);
}

TEST_F(ResultPagesOnScreen, ALostBattlePaysItsShareOfGoldAndTheClaimStoresIt) {
    ASSERT_NO_FATAL_FAILURE(Play(60));
    // Play also returns when the match ends early, and a surrender needs one still running.
    ASSERT_TRUE(Match()->IsRunning());
    Tap(Named("PauseButton"));
    Tap(Named("Surrender"));
    Steps(20);
    ASSERT_EQ(Match()->CurrentState(), EState::Defeat);
    auto* page = world.FindFirst<ui::DefeatPage>();
    ASSERT_NE(page, nullptr);
    Shot("defeat");
    // Must be fatal: front() below needs an element.
    ASSERT_EQ(page->Rewards().size(), 1u) << "Orcs were killed before the surrender";
    const int gold = page->Rewards().front().amount;
    EXPECT_GT(gold, 0);

    Tap(Named("ClaimButton"));
    test_support::StepFrames(world, 40, 1.0f / 30);
    EXPECT_EQ(world.ActiveScene(), "MenuScene");
    EXPECT_EQ(core::SaveController::Instance()->Gold(), gold);
    EXPECT_EQ(StoredSave()["PlayerData"]["inventory"]["gold"], gold);
}

}  // namespace

namespace {

// Stage 2: its third wave starts at 65 s of the match and ends with a boss.
class FeedbackOnScreen : public PlayedOnScreen {
protected:
    void SetUp() override { Start(2); }
};

TEST_F(FeedbackOnScreen, TheWaveBannerBossBarsAndDamageNumbersShowTheBattle) {
    const auto banner = [this] {
        for (const ui::GameMessage* m : world.FindAll<ui::GameMessage>())
            if (m->text->text == "Wave 3") return true;
        return false;
    };
    // The 90 s leave room past the wave's start at 65 s. Play returns alike on the banner and on
    // the timeout, so the next line tells them apart.
    ASSERT_NO_FATAL_FAILURE(Play(90, banner));
    ASSERT_TRUE(banner()) << "the third wave's banner";
    Steps(4);
    {
        const eng::Image& shot = Shot("battle-wave-banner");
        EXPECT_GT(Count(shot, 200, 330, Gold), 800) << "the banner's gold text";
        EXPECT_FALSE(world.FindAll<WorldCanvasMessage>().empty()) << "numbers over the hits";
    }

    const auto boss = [this] { return !world.FindAll<ui::BossHealthBar>().empty(); };
    ASSERT_NO_FATAL_FAILURE(Play(20, boss));
    ASSERT_TRUE(boss()) << "the boss's bar";
    // This boss has no shield in the level's data: two layers, to show how they stack.
    core::SoldierController* bossSoldier = nullptr;
    // Entries may be empty, hence the test of the handle before IsBoss.
    for (const auto& s : Match()->OrcPlayer()->GetSoldiers())
        if (s && s->IsBoss()) bossSoldier = s.Get();
    ASSERT_NE(bossSoldier, nullptr);
    bossSoldier->Get<core::HealthModule>()->AddArmor(2);
    ui::BossHealthBar& bar = *world.FindAll<ui::BossHealthBar>().front();
    // The bar is given the same boss again once the armour is on, and a frame runs before the
    // shields are counted: two layers, two shields.
    bar.SetBoss(*bossSoldier);
    Steps(1);
    ASSERT_TRUE(Match()->IsRunning());
    const eng::Image& shot = Shot("battle-boss");
    EXPECT_EQ(bar.shieldParent->GetAllInChildren<ui::BossHealthBarShield>().size(), 2u);
    EXPECT_GT(Count(shot, 50, 120, [](glm::ivec3 c) { return c.r > 180 && c.g < 90 && c.b < 90; }), 1000)
        << "the red boss bar at the top left";
}

}  // namespace
