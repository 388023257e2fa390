/*
 * Builds the benedictions, daily reward and lucky wheel popups and checks when each one gives
 * something, what it grants and what it stores. All three depend on the session's game clock or on
 * the save, so the tests move the date with At, act on a slot or button, and compare the live save
 * with the stored one. Builders keep the slots in fixture vectors in creation order, and the tests
 * reach them by index. Grants are checked right after the click, before any frame, because rewards
 * must be saved before an animation can be interrupted.
 */
#include <chrono>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tween.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionSlot.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionsPopup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/DailyReward/DailyRewardPopup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/LuckyWheel/LuckyWheelPopup.h"
#include "game/Scripts/Session/SessionManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

using namespace std::chrono_literals;

// 2023-11-14 at the given time of day, UTC.
eng::UtcTime On14th(std::chrono::seconds timeOfDay) {
    // The constant is midnight at the start of that day, 19675 whole days after the epoch. Times
    // of 24 hours or more run into the following days: On14th(24h) is midnight on the 15th.
    return eng::FromUnixSeconds(1'699'920'000) + timeOfDay;
}

// The home scene's clock and save, and the three gift popups built as their templates are: every
// slot with its faces, button, badge and countdown.
class Gifts : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        eng::TweenManager::Install(world);
        eng::World::Batch batch(world);
        session = &world.Create("SessionManager").Add<core::SessionManager>();
    }

    // Moves the game clock to `date`, and lets a frame pass.
    void At(eng::UtcTime date) {
        session->OnServerDateFetched(date);
        Frame(0);
    }

    // Puts the timer and its text on the same object, so hiding that object hides the countdown as
    // well.
    core::AutoTextTimer& Countdown(eng::Object& o) {
        auto& timer = o.Add<core::AutoTextTimer>();
        timer.timerText = &o.Add<eng::ui::Text>();
        return timer;
    }

    BenedictionsPopup& Benedictions() {
        eng::World::Batch batch(world);
        eng::Object& o = Child(*pageParent, "Benedictions");
        eng::Object& slots = Child(o, "Slots");
        for (const auto type :
             {BenedictionSlot::EType::Gold, BenedictionSlot::EType::Attack, BenedictionSlot::EType::Health}) {
            eng::Object& s = Child(slots, "Slot" + std::to_string(static_cast<int>(type)));
            auto& slot = s.Add<BenedictionSlot>();
            slot.type = type;
            slot.adsContent = &Child(s, "Ads");
            // The countdown is built on the timer face itself, the one shown while the benediction
            // runs. The ad face takes its place otherwise.
            slot.timerContent = &Child(s, "Timer");
            slot.activeTextTimer = &Countdown(*slot.timerContent);
            slot.btn = &s.Add<eng::ui::Button>();
            slot.notificationWidget = &Badge(s, "Badge");
            // Creation order is gold, attack, health, so index 1 is the attack slot.
            benedictions.push_back(&slot);
        }
        auto& popup = o.Add<BenedictionsPopup>();
        popup.slotParent = &slots;
        return popup;
    }

    DailyRewardPopup& Daily(const std::vector<core::RewardData>& days) {
        eng::World::Batch batch(world);
        eng::Object& o = Child(*pageParent, "Daily");
        eng::Object& slots = Child(o, "Slots");
        for (std::size_t i = 0; i < days.size(); ++i) {
            eng::Object& s = Child(slots, "Day" + std::to_string(i + 1));
            auto& slot = s.Add<core::DailyRewardSlot>();
            // Day ids start at 1 while the vector starts at 0: day 3 is days_[2].
            slot.id = static_cast<int>(i) + 1;
            // For gold the amount is a number of victories' worth, so 2 becomes 260 when a victory
            // pays 130. Gems are granted as given.
            slot.baseReward = days[i];
            slot.amountTxt = &Child(s, "Amount").Add<eng::ui::Text>();
            slot.validGroup = &Child(s, "Valid");
            slot.clearGroup = &Child(s, "Clear");
            slot.btn = &s.Add<eng::ui::Button>();
            slot.notification = &Badge(s, "Badge");
            days_.push_back(&slot);
        }
        auto& popup = o.Add<DailyRewardPopup>();
        popup.slotParent = &slots;
        return popup;
    }

    struct Segment {
        float chance;
        core::RewardData reward;
        // Degrees around the z axis, with the segment's own place on the disc. The wheel must turn
        // by the opposite angle to bring it to the mark.
        float angle;
        // Multiplies the gold of a victory when the reward is gold, so such a segment can leave
        // its reward amount at 0.
        float goldMultiplicator = 1;
    };
    LuckyWheelPopup& Wheel(const std::vector<Segment>& segments) {
        eng::World::Batch batch(world);
        eng::Object& o = Child(*pageParent, "Wheel");
        o.Add<eng::ui::InputGroup>();
        auto& popup = o.Add<LuckyWheelPopup>();
        eng::Object& wheel = Child(o, "Disc");
        popup.wheel = &wheel;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            eng::Object& s = Child(wheel, "Segment" + std::to_string(i + 1));
            s.SetLocalRotation(glm::angleAxis(glm::radians(segments[i].angle), glm::vec3(0, 0, 1)));
            auto& slot = s.Add<LuckyWheelsSlot>();
            slot.chance = segments[i].chance;
            slot.reward = segments[i].reward;
            slot.goldMultiplicator = segments[i].goldMultiplicator;
            slot.amountTxt = &s.Add<eng::ui::Text>();
            // The parameter has the same name as the field and hides it, so `this->` is needed to
            // reach the vector of slots.
            this->segments.push_back(&slot);
        }
        popup.amountTicketTxt = &Child(o, "Tickets").Add<eng::ui::Text>();
        popup.spinBtn = &Child(o, "Spin").Add<eng::ui::Button>();
        popup.adsBtn = &Child(o, "Ads").Add<eng::ui::Button>();
        popup.adsCount = &Child(o, "AdsCount").Add<eng::ui::Text>();
        popup.adsContent = &Child(o, "AdsFace");
        popup.freeAdsContent = &Child(o, "FreeFace");
        popup.waitingAdsContent = &Child(o, "WaitingFace");
        popup.waitingAdsTimer = &Countdown(*popup.waitingAdsContent);
        popup.animationCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
        return popup;
    }
    // Roll is the rotation about z and comes back between -180 and 180 degrees, so full turns drop
    // out and four turns plus 135 read as 135.
    float WheelAngle(const LuckyWheelPopup& popup) const {
        return glm::degrees(glm::roll(popup.wheel->LocalRotation()));
    }

    core::SessionManager* session = nullptr;
    std::vector<BenedictionSlot*> benedictions;
    std::vector<core::DailyRewardSlot*> days_;
    std::vector<LuckyWheelsSlot*> segments;
};

TEST_F(Gifts, ABenedictionRunsThirtyMinutesOfTheGameClockOnceStarted) {
    At(On14th(10h));
    BenedictionsPopup& popup = Benedictions();
    Frame();
    EXPECT_EQ(popup.GetNotificationCount(), 3);
    BenedictionSlot& attack = *benedictions[1];
    EXPECT_TRUE(attack.adsContent->IsActive());
    EXPECT_EQ(attack.notificationWidget->Count(), 1);

    attack.ActiveClicked();  // an earned ad
    EXPECT_EQ(StoredSave().PlayerData.homeFeatures.boostAttackStartDate, eng::ToUnixSeconds(On14th(10h)))
        << "stored at once";
    EXPECT_EQ(popup.GetNotificationCount(), 2) << "the three run apart";
    EXPECT_TRUE(attack.timerContent->IsActive());
    EXPECT_FALSE(attack.adsContent->IsActive());
    EXPECT_FALSE(attack.btn->interactable);
    EXPECT_EQ(attack.notificationWidget->Count(), 0);
    EXPECT_TRUE(save->HasAttackBoost());
    EXPECT_FALSE(save->HasGoldBoost());

    At(On14th(10h + 29min));
    attack.ActiveClicked();  // a late reward neither restarts nor extends it
    EXPECT_EQ(save->BoostAttackStartDate(), On14th(10h));
    At(On14th(10h + 29min + 59s));
    EXPECT_TRUE(save->HasAttackBoost());
    // The period excludes its end: the boost still holds at 29:59 and is gone at exactly 30:00.
    At(On14th(10h + 30min));
    EXPECT_FALSE(save->HasAttackBoost());
    Frame();
    EXPECT_TRUE(attack.adsContent->IsActive()) << "the end of the countdown refreshes the popup";
    EXPECT_EQ(popup.GetNotificationCount(), 3);
}

TEST_F(Gifts, TheBenedictionsBadgeCountsTheSlotsOfAHiddenTemplate) {
    BenedictionsPopup& popup = Benedictions();
    popup.Owner().SetActive(false);
    Frame();
    // The date is written without a notification and the popup is inactive, so the count has to
    // come from the save when asked: three slots less the running one.
    save->SetBoostGoldStartDate(session->Date());
    EXPECT_EQ(popup.GetNotificationCount(), 2);
}

TEST_F(Gifts, TheCalendarOpensOneDayPerUtcDayOfTheGameClock) {
    struct Step {
        const char* when;
        eng::UtcTime at;
        int days;
    };
    DailyRewardPopup& popup =
        Daily({{core::RewardType::Gem, 5}, {core::RewardType::Gem, 5}, {core::RewardType::Gem, 5}});
    popup.Owner().SetActive(false);  // counted on the template, as the home page does
    for (const Step& s :
         {Step{"first sight after install", On14th(22h), 1},
          Step{"again the same day", On14th(23h + 59min + 59s), 1},
          Step{"just after UTC midnight", On14th(24h), 2}, Step{"later that day", On14th(24h + 20h), 2},
          Step{"after a week away", On14th(24h * 8 + 1h), 3},
          Step{"after the last day", On14th(24h * 9 + 1h), 4}}) {
        At(s.at);
        // The returned count is dropped. The call is made for its side effect, which counts a new
        // day and stores it.
        popup.GetNotificationCount();
        EXPECT_EQ(save->DailyRewardDayCount(), s.days) << s.when;
        EXPECT_EQ(StoredSave().PlayerData.dailyReward.days, s.days) << s.when << ": stored";
    }
    // The stored day count has reached 4, but the calendar has three slots, so the badge stops at
    // 3. The week away earlier added one day, not seven: days count visits, not time passed.
    EXPECT_EQ(popup.GetNotificationCount(), 3) << "three days to claim, none past the calendar";
}

TEST_F(Gifts, EachReachedDayIsClaimedOnceInAnyOrder) {
    WinUpTo(5);  // 130 gold per victory
    // Taken after the victories, so the checks below measure just what the claims add.
    const int gold = save->Gold();
    const int gems = save->Gem();
    At(On14th(10h));
    DailyRewardPopup& popup =
        Daily({{core::RewardType::Gold, 2}, {core::RewardType::Gem, 15}, {core::RewardType::Gem, 5}});
    Frame();
    At(On14th(24h + 10h));
    // Notifies the popup, so that the slots redraw for the new date before their texts and buttons
    // are read.
    save->Invoke();
    ASSERT_EQ(save->DailyRewardDayCount(), 2);
    EXPECT_EQ(days_[0]->amountTxt->text, "260");
    EXPECT_EQ(days_[1]->amountTxt->text, "15");
    EXPECT_TRUE(days_[1]->btn->interactable);
    EXPECT_FALSE(days_[2]->btn->interactable) << "day 3 not reached";
    EXPECT_EQ(days_[2]->notification->Count(), 0);

    // Day 2 goes before day 1. Claims are stored as a list of ids, so a skipped day stays
    // claimable.
    days_[1]->OnClaimBtnClicked();
    EXPECT_EQ(save->Gem(), gems + 15);
    EXPECT_TRUE(StoredSave().PlayerData.dailyReward.claimRewardIdList == std::vector<int>{2});
    EXPECT_TRUE(days_[1]->clearGroup->IsActive());
    EXPECT_FALSE(days_[1]->validGroup->IsActive());
    days_[1]->OnClaimBtnClicked();
    // Calls the handler directly although the button is disabled, so the slot has to check the day
    // itself.
    days_[2]->OnClaimBtnClicked();
    EXPECT_EQ(save->Gem(), gems + 15) << "claimed once; day 3 not reached";
    days_[0]->OnClaimBtnClicked();
    EXPECT_EQ(save->Gold(), gold + 260) << "twice the gold of a victory at stage 5";
    EXPECT_EQ(popup.GetNotificationCount(), 0);
}

TEST_F(Gifts, TheWheelDrawsByRunningSumsOfItsWeights) {
    LuckyWheelPopup& popup = Wheel({{50, {core::RewardType::Gem, 1}, 0},
                                    {30, {core::RewardType::Gem, 2}, -120},
                                    {20, {core::RewardType::Gem, 3}, -240}});
    (void)popup;
    // Copies the pointers, not the slots, so the change of weight further down reaches this vector
    // too.
    const std::vector<LuckyWheelsSlot*> full = segments;
    // The running sums are 50, 80 and 100, and the first one greater than r wins: 49 gives the
    // first segment, 50 already the second, 80 the third.
    for (const auto& [r, drawn] : {std::pair(0, 0), std::pair(49, 0), std::pair(50, 1), std::pair(79, 1),
                                   std::pair(80, 2), std::pair(99, 2)})
        EXPECT_EQ(LuckyWheelPopup::Draw(full, r), full[static_cast<std::size_t>(drawn)]) << "r = " << r;
    // The sums now end at 90. Draws from 90 to 99 pass them all and fall back to the first
    // segment, so with weights short of 100 it wins more often than its own weight says.
    segments[2]->chance = 10;  // 90 in all
    for (const auto& [r, drawn] : {std::pair(89, 2), std::pair(90, 0), std::pair(99, 0)})
        EXPECT_EQ(LuckyWheelPopup::Draw(full, r), full[static_cast<std::size_t>(drawn)]) << "r = " << r;
    EXPECT_EQ(LuckyWheelPopup::Draw({}, 10), nullptr);
}

TEST_F(Gifts, ATicketSpinIsSavedBeforeTheWheelTurnsAndStopsOnItsSegment) {
    WinUpTo(1);  // 50 gold per victory
    save->SetLuckyTicket(2);
    const int gold = save->Gold();
    // One segment that always wins: 1.5 times the gold of a victory.
    LuckyWheelPopup& popup = Wheel({{100, {core::RewardType::Gold, 0}, -135, 1.5f}});
    Frame();
    EXPECT_EQ(segments[0]->amountTxt->text, "75");
    EXPECT_EQ(popup.GetNotificationCount(), 2);
    EXPECT_EQ(popup.amountTicketTxt->text, "x2");

    popup.OnSpinBtnClicked();
    EXPECT_EQ(save->LuckyTicket(), 1) << "the ticket goes at once";
    // No frame has run since the press, so the reward is already on disk while the wheel has yet
    // to move.
    EXPECT_EQ(StoredSave().PlayerData.inventory.gold, gold + 75) << "stored before the spin";
    EXPECT_FALSE(popup.IsInteractable());
    popup.OnSpinBtnClicked();  // a tap that reaches it mid-spin
    EXPECT_EQ(save->LuckyTicket(), 1);
    // Covers the turn but not the pause after it. The popup takes input again within the next
    // quarter of a second.
    test_support::StepSeconds(world, 1.5f, 0.02f);
    EXPECT_NEAR(WheelAngle(popup), 135, 0.01f) << "four turns, then the segment faces the mark";
    EXPECT_FALSE(popup.IsInteractable()) << "a pause after the wheel stops";
    test_support::StepSeconds(world, 0.25f, 0.02f);
    EXPECT_TRUE(popup.IsInteractable());
    EXPECT_EQ(save->Gold(), gold + 75) << "granted once";

    popup.OnSpinBtnClicked();
    // Two seconds cover the turn and the pause together, so the last ticket is spent and the popup
    // is at rest again.
    test_support::StepSeconds(world, 2, 0.02f);
    EXPECT_EQ(save->Gold(), gold + 150);
    EXPECT_EQ(save->LuckyTicket(), 0);
    EXPECT_FALSE(popup.spinBtn->interactable);
    popup.OnSpinBtnClicked();
    EXPECT_EQ(save->Gold(), gold + 150) << "no ticket, no spin";
}

TEST_F(Gifts, AWheelWithoutSegmentsTakesNoTicket) {
    save->SetLuckyTicket(1);
    LuckyWheelPopup& popup = Wheel({});
    Frame();
    // Nothing can be drawn from an empty wheel, so the spin has to stop before it takes the ticket
    // or locks the popup.
    popup.OnSpinBtnClicked();
    EXPECT_EQ(save->LuckyTicket(), 1);
    EXPECT_TRUE(popup.IsInteractable());
}

TEST_F(Gifts, TwoAdsSpinTheWheelThenItWaitsAnHour) {
    At(On14th(10h));
    const int gems = save->Gem();
    LuckyWheelPopup& popup = Wheel({{100, {core::RewardType::Gem, 7}, 0}});
    Frame();
    EXPECT_EQ(popup.adsCount->text, "0/2");
    // The first ad adds to the count and grants nothing. The count is stored at once, so it
    // survives a restart between the two ads.
    popup.OnAdSpinBtnClicked();
    EXPECT_EQ(popup.adsCount->text, "1/2");
    EXPECT_EQ(StoredSave().PlayerData.homeFeatures.luckyWheelAdsCount, 1);
    EXPECT_EQ(save->Gem(), gems);

    popup.OnAdSpinBtnClicked();
    // The second ad grants the reward on the click, ahead of the animation, as a ticket does.
    EXPECT_EQ(save->Gem(), gems + 7);
    test_support::StepSeconds(world, 2, 0.02f);
    // The count goes back to 0 with the spin, and the waiting face replaces the ad face.
    EXPECT_EQ(popup.adsCount->text, "0/2");
    EXPECT_TRUE(popup.waitingAdsContent->IsActive());
    EXPECT_FALSE(popup.adsContent->IsActive());
    EXPECT_FALSE(popup.adsBtn->interactable);

    At(On14th(10h + 59min));
    popup.OnAdSpinBtnClicked();  // during the wait: ignored
    save->Invoke();
    EXPECT_EQ(popup.adsCount->text, "0/2");
    // 61 minutes after the spin, past the hour. The notification that follows lets the popup leave
    // its waiting face.
    At(On14th(11h + 1min));
    save->Invoke();
    EXPECT_TRUE(popup.adsBtn->interactable);
    EXPECT_TRUE(popup.adsContent->IsActive());
    // A new round begins from zero, so this ad makes 1/2 and the one ignored during the wait has
    // left no trace.
    popup.OnAdSpinBtnClicked();
    EXPECT_EQ(popup.adsCount->text, "1/2");
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
