/*
 * Checks small interface components and the countdown timer through the text, visibility and
 * events they produce. The first tests build a world with one component and call it directly, with
 * no frames stepped. The Countdown fixture adds a manual clock, localised strings and a session,
 * because the timer measures its remaining time against the session's date. Its tests therefore
 * move time by stepping frames or by handing the session a server date, and then read the timer.
 */
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"
#include "game/Scripts/Canvas/Widgets/ToggleWidget.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Time/AutoTextTimer.h"
#include "tests/support/Frames.h"

namespace selvane::keldwyn::ui {
namespace {

using namespace std::chrono_literals;
using core::AutoTextTimer;

TEST(NotificationBadge, ShowsItsCountUpToTheLimit) {
    struct Case {
        int written, stored;
        const char* shown;
        bool frame;
    };
    eng::World world;
    eng::Object& badge = world.Create("Badge");
    eng::Object& frame = world.Create("Frame", &badge);
    auto& text = badge.Add<eng::ui::Text>();
    auto& widget = badge.Add<NotificationWidget>();
    widget.text = &text;
    widget.frame = &frame;
    // Negative counts are stored as 0, while 10 is stored in full and only shown as 9+. The final
    // 0 follows 10, so the frame has to go from shown to hidden again.
    for (const Case c :
         {Case{-3, 0, "0", false}, Case{9, 9, "9", true}, Case{10, 10, "9+", true}, Case{0, 0, "0", false}}) {
        widget.SetCount(c.written);
        EXPECT_EQ(widget.Count(), c.stored) << c.written;
        EXPECT_EQ(text.text, c.shown) << c.written;
        EXPECT_EQ(frame.IsShown(), c.frame) << c.written;
    }
}

TEST(Toggle, SetStateIsSilentAndChangeStateReports) {
    eng::World world;
    eng::Object& root = world.Create("Toggle");
    auto& toggle = root.Add<ToggleWidget>();
    toggle.onGO = &world.Create("On", &root);
    toggle.offGO = &world.Create("Off", &root);
    std::vector<bool> raised;
    toggle.OnStateChangedEvent.Add([&](bool on) { raised.push_back(on); });
    EXPECT_TRUE(toggle.State());
    // The toggle starts on, so this is a real change and the empty list below shows that SetState
    // raises nothing.
    toggle.SetState(false);
    EXPECT_TRUE(toggle.offGO->IsShown());
    EXPECT_FALSE(toggle.onGO->IsShown());
    EXPECT_TRUE(raised.empty());
    // ChangeState takes no value: it flips the off state left by SetState and reports the new one,
    // true.
    toggle.ChangeState();
    EXPECT_TRUE(toggle.onGO->IsShown());
    EXPECT_EQ(raised, std::vector<bool>{true});
}

TEST(RewardLine, DoublingShowsTheNewAmountAndReports) {
    eng::World world;
    eng::Object& o = world.Create("Slot");
    auto& slot = o.Add<RewardSlot>();
    slot.amountText = &o.Add<eng::ui::Text>();
    int doubled = 0;
    slot.OnDoubleEvent.Add([&] { ++doubled; });
    slot.SetAmount(150);
    slot.DoubleAmount();
    // The text is checked straight after the call: doubling 150 must update the label as well as
    // the stored amount.
    EXPECT_EQ(slot.amountText->text, "300");
    EXPECT_EQ(doubled, 1);
}

TEST(TemplateCatalogue, FindsTheFirstMatchOrNone) {
    eng::World world;
    auto& assets = world.Create("Assets").Add<GUIAssets>();
    const auto card = eng::MakeTemplate("Card3", [](eng::Object&) {});
    const auto second = eng::MakeTemplate("Card3b", [](eng::Object&) {});
    const auto flag = eng::MakeTemplate("FlagFr", [](eng::Object&) {});
    const auto gold = eng::MakeTemplate("GoldSlot", [](eng::Object&) {});
    // Two entries share id 3 on purpose; the lookup must return the earlier one, so the order of
    // the list decides.
    assets.cards = {{3, card}, {3, second}};
    assets.towerSkills = {{7, card}};
    assets.FlagWidgets = {{"fr", flag}};
    assets.rewardSlotList = {{core::RewardType::Gold, gold}};
    EXPECT_EQ(assets.GetUnitCardById(3), card);
    EXPECT_EQ(assets.GetUnitCardById(4), nullptr);
    EXPECT_EQ(assets.GetTowerSkillBtnById(7), card);
    // The list holds the code in lower case and the query is in upper case, so the match must
    // ignore case. A code or id that is not listed gives null.
    EXPECT_EQ(assets.GetFlagFromLanguageCode("FR"), flag);
    EXPECT_EQ(assets.GetFlagFromLanguageCode("de"), nullptr);
    EXPECT_EQ(assets.GetRewardSlotById(core::RewardType::Gold), gold);
    EXPECT_EQ(assets.GetRewardSlotById(core::RewardType::Gem), nullptr);
}

TEST(CountdownText, PicksTheUnitAndItsArguments) {
    struct Case {
        core::TimeSpan left;
        AutoTextTimer::Parts parts;
    };
    using U = AutoTextTimer::Unit;
    // The largest unit that is not zero is paired with the next one down and the rest is dropped:
    // 27 h 20 min gives 1 day and 3 hours. Nothing is rounded up, so 59 min 59.9 s stays 59 and
    // 59. Seconds stand alone, and half a second shows as 0.
    for (const Case& c :
         {Case{24h + 3h + 20min, {U::Days, 1, 3}}, Case{59min + 59s + 900ms, {U::Minutes, 59, 59}},
          Case{500ms, {U::Seconds, 0, std::nullopt}}, Case{2h + 5min, {U::Hours, 2, 5}},
          Case{61s, {U::Minutes, 1, 1}}}) {
        EXPECT_EQ(AutoTextTimer::Split(c.left), c.parts) << c.left.count();
    }
}

// A countdown on a session whose clock the test sets.
class Countdown : public ::testing::Test {
protected:
    // The clock is provided before the session is created, so the session's date begins at start
    // and the tests can give their times relative to it.
    void SetUp() override {
        world.Provide<eng::Clock>(std::make_unique<eng::ManualClock>(start));
        auto& loc = eng::loc::Localization::Install(world);
        // Only texts for seconds and minutes are given, so a test that reads the label needs less
        // than an hour left at that point.
        loc.LoadJson(
            R"({"locale": "en", "tables": {"Timers": {"seconds": "{1} s", "minutes": "{1} min {2} s"}}})",
            "timers");
        loc.SelectStartLocale(nullptr, "");
        session = &world.Create("Session").Add<core::SessionManager>();
        eng::Object& o = world.Create("Timer");
        timer = &o.Add<AutoTextTimer>();
        timer->timerText = &o.Add<eng::ui::Text>();
        timer->secondsTimerLS = {"Timers", "seconds", {}};
        timer->minutesTimerLS = {"Timers", "minutes", {}};
        timer->OnFinished.Add([this] { ++finished; });
    }
    const eng::UtcTime start = eng::FromUnixSeconds(1'700'000'000);
    eng::World world;
    core::SessionManager* session = nullptr;
    AutoTextTimer* timer = nullptr;
    int finished = 0;
};

TEST_F(Countdown, RunsOnTheGameClockAndFinishesOnceTheFrameAfter) {
    timer->Init(start, start + 2s);
    EXPECT_TRUE(timer->IsActive);
    EXPECT_EQ(timer->timerText->text, "2 s");
    world.SetTimeScale(0);  // the game clock runs on real time
    // Eight frames of 0.25 s use up the 2 s exactly. Time left is then zero and progress is full,
    // but the finish event waits for the next frame, and the frame after that must not raise it
    // again.
    test_support::StepFrames(world, 8, 0.25f);
    EXPECT_FALSE(timer->HasTimeLeft());
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(timer->Progress(), 1.0f);
    world.Step(0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsActive);
    world.Step(0.25f);
    EXPECT_EQ(finished, 1);
}

TEST_F(Countdown, EndAlreadyPassedIsInactiveAndSilent) {
    // The end lies a second in the past, so Init leaves the timer inactive and no finish event
    // follows on the next frame.
    timer->Init(start - 10s, start - 1s);
    EXPECT_FALSE(timer->IsActive);
    world.Step(0.1f);
    EXPECT_EQ(finished, 0);
    timer->Clear();
    EXPECT_FALSE(timer->IsInit());
    // A cleared timer has no span to measure, and its progress is reported as 0.
    EXPECT_EQ(timer->Progress(), 0.0f);
}

TEST_F(Countdown, ServerDateJumpIsFollowed) {
    timer->Init(start, start + 90min);
    EXPECT_EQ(timer->TimeLeft(), 90min);
    session->OnServerDateFetched(start + 80min);
    world.Step(0.01f);
    // The jump leaves 10 min and the 0.01 s step takes it to 9 min 59.99 s, which is cut to whole
    // seconds.
    EXPECT_EQ(timer->timerText->text, "9 min 59 s");
}

}  // namespace
}  // namespace selvane::keldwyn::ui
