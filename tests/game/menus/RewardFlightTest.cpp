/*
 * Checks how many icons a reward sends across the screen, and when. Icons are spawned under the
 * Flights canvas and told apart by their target, the gold or the gem counter. Counts are tested
 * first by calling the manager directly, then through a home page that takes the last battle's
 * rewards and launches them after its delay.
 */
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/MenuScene/MainMenuPage.h"
#include "game/Scripts/Canvas/MenuScene/TweenRewardManager.h"
#include "game/Scripts/Tweens/TargetTween.h"
#include "tests/game/menus/MenuFixture.h"

namespace selvane::keldwyn::ui::testing {
namespace {

using core::RewardData;
using core::RewardType;

eng::TemplateRef IconTemplate(std::string name) {
    return eng::MakeTemplate(std::move(name), [](eng::Object& o) {
        o.Add<eng::ui::RectTransform>();
        o.Add<core::TargetTween>();
    });
}

class RewardFlight : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        eng::World::Batch batch(world);
        eng::Object& canvas = Child(*root, "Flights");
        canvas.Add<eng::ui::RectTransform>();
        flights = &canvas.Add<core::TweenRewardManager>();
        flights->goldTarget = &Child(*root, "GoldCounter");
        flights->gemTarget = &Child(*root, "GemCounter");
        flights->pfGoldTargetTween = IconTemplate("GoldIcon");
        flights->pfGemTargetTween = IconTemplate("GemIcon");
    }

    std::vector<core::TargetTween*> Icons() const {
        return flights->Owner().GetAllInChildren<core::TargetTween>();
    }
    int IconsFlyingTo(const eng::Ref<eng::Object>& target) const {
        int n = 0;
        for (const core::TargetTween* icon : Icons())
            n += icon->Target() == target.Get() ? 1 : 0;
        return n;
    }

    core::TweenRewardManager* flights = nullptr;
};

TEST_F(RewardFlight, IconCountsForGemsAndGoldWithTheirCap) {
    WinUpTo(1);  // the last stage's victory gold: 30 + 20 x 1 = 50
    struct Case {
        RewardType type;
        int amount;
        int asked;
        int flown;
    };
    // Gem amounts below 50 ask for one icon each, larger ones for steps such as 30 and 50. Gold
    // goes by multiples of the victory's 50: 99 is under two victories and asks 10, 100 is two and
    // asks 20. Asked may reach 100, but no more than 50 fly.
    const Case cases[] = {
        {RewardType::Gem, 0, 0, 0},       {RewardType::Gem, 49, 49, 49},
        {RewardType::Gem, 50, 30, 30},    {RewardType::Gem, 499, 30, 30},
        {RewardType::Gem, 500, 50, 50},   {RewardType::Gem, 1000, 100, 50},
        {RewardType::Gold, 50, 10, 10},   {RewardType::Gold, 99, 10, 10},
        {RewardType::Gold, 100, 20, 20},  {RewardType::Gold, 500, 30, 30},
        {RewardType::Gold, 2500, 50, 50}, {RewardType::LuckyTicket, 500, 0, 0},
    };
    for (const Case& c : cases) {
        const RewardData reward{c.type, c.amount};
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x " + std::to_string(c.amount));
        EXPECT_EQ(core::TweenRewardManager::IconCount(reward), c.asked);
        flights->CreateAnimation(reward, {0, 0});
        const auto icons = Icons();
        EXPECT_EQ(static_cast<int>(icons.size()), c.flown);
        for (std::size_t i = 0; i < icons.size(); ++i)
            EXPECT_EQ(icons[i]->HasVibrationTrigger(), i == 0) << "only the first icon buzzes";
        // Icons() counts whatever is under the canvas, so one case's icons go and a frame passes
        // before the next case.
        for (core::TargetTween* icon : icons)
            world.Destroy(icon->Owner());
        Frame();
    }
}

TEST_F(RewardFlight, GoldIconsScaleWithTheLastStageWon) {
    WinUpTo(9);  // 210 gold a victory
    // Two victories' worth is 2 x 210 = 420, so 419 falls one short and stays at 10.
    EXPECT_EQ(core::TweenRewardManager::IconCount({RewardType::Gold, 419}), 10);
    EXPECT_EQ(core::TweenRewardManager::IconCount({RewardType::Gold, 420}), 20);
    SetStages({});  // before any victory: 10 gold
    // 500 / 10 is 50 victories' worth, the same ratio as 2500 over 50, hence 50 icons again.
    EXPECT_EQ(core::TweenRewardManager::IconCount({RewardType::Gold, 500}), 50);
}

TEST_F(RewardFlight, TheLastBattlesRewardsFlyOnceAfterHalfASecond) {
    WinUpTo(1);
    data->AfterGameSessionRewards = {
        {RewardType::Gold, 100}, {RewardType::LuckyTicket, 1}, {RewardType::Gem, 3}};
    const auto openHome = [this] {
        eng::World::Batch batch(world);
        eng::Object& o = Child(*pageParent, "Home");
        o.Add<eng::ui::InputGroup>();
        return &o.Add<MainMenuPage>();
    };
    MainMenuPage* home = openHome();
    Frame();
    EXPECT_TRUE(data->AfterGameSessionRewards.empty()) << "taken at once";
    // Frames last 0.02 s, so the loop ends between 0.03 s and 0.01 s before the delay. The three
    // frames after the check add 0.06 s and so pass it.
    while (world.GetTime().time < MainMenuPage::RewardFlightDelay - 0.03)
        Frame();
    EXPECT_TRUE(Icons().empty());
    Frames(3);
    // The 100 gold is two victories of 50, so 20 icons; 3 gems give 3, and the ticket none.
    EXPECT_EQ(IconsFlyingTo(flights->goldTarget), 20);
    EXPECT_EQ(IconsFlyingTo(flights->gemTarget), 3);

    // The home page of a later visit, with no battle in between, flies nothing.
    for (core::TargetTween* icon : Icons())
        world.Destroy(icon->Owner());
    world.Destroy(home->Owner());
    Frame();
    openHome();
    // 40 x 0.02 s is 0.8 s, past the delay, so rewards still held would have flown by now.
    Frames(40);
    EXPECT_TRUE(Icons().empty());
}

}  // namespace
}  // namespace selvane::keldwyn::ui::testing
