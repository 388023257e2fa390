/*
 * Runs the battle page inside a live battle and checks what the player would see: card requests,
 * prices, spent elixir, game speed, pause, the end of the match and the health bar. The fixture
 * wires the page by hand, starts the battle and fills the elixir, so a test begins with an
 * affordable card. Mouse input is only fed to the input object and takes effect when a frame is
 * stepped. Tests then compare counters, the battle's managers and the widgets. Stepped seconds are
 * real time, so the world's time scale decides how much game time passes in them.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Game/ElixirSpawnAnimation.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/GameScene/Game/PausePopup.h"
#include "game/Scripts/Canvas/GameScene/Game/TimeScaleBtn.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "tests/game/sides/SidesFixture.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using sides_test::EState;

// Has no content of its own. It serves as both victory and defeat page, and its type lets a test
// recognise it through a dynamic_cast of the current page.
class ResultPage : public ui::Page {
protected:
    void OnSaveTriggered() override {}
};

// Adds the rectangle that places an object on the canvas. The canvas is 1920 by 1080 and an
// anchored position of zero is its middle, which is why the card at {0, 0} is pressed at {960,
// 540}.
eng::ui::RectTransform& Rect(eng::Object& o, glm::vec2 at, glm::vec2 size) {
    auto& rect = o.Add<eng::ui::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return rect;
}

// A running battle with one spawner per side and the battle page over it: one card (unit 1,
// price 20) at the centre of the screen, the elixir display, the speed toggle and a pause popup.
class BattlePage : public sides_test::Battle {
protected:
    // The card is 200 by 200 around this point, so it covers x 860 to 1060 and y 440 to 640. kAway
    // lies well outside it.
    static constexpr glm::vec2 kCard{960, 540};
    static constexpr glm::vec2 kAway{100, 100};

    // The order matters: tweens, animation and the event system are installed before the objects
    // that use them, and the unit and its spawner exist before the page. Components are added
    // first and their fields filled afterwards, all within one batch, so the wiring is complete
    // when the batch closes. The battle starts running last.
    void SetUp() override {
        eng::TweenManager::Install(world);
        eng::InstallAnimation(world);
        eng::ui::EventSystem::Install(world);
        input = &eng::Input::Of(world);
        unit = sides_test::Unit(1, 100, 20);
        AddHumanSoldier(unit);
        AddSpawner(sides_test::Team::Human);
        KeepOrcsAlive();
        {
            eng::World::Batch batch(world);
            eng::Object& canvas = world.Create("Canvas");
            canvas.Add<eng::ui::Canvas>();
            Rect(canvas, {0, 0}, {1920, 1080});
            canvas.Add<eng::ui::InputGroup>();
            eng::Object& pages = world.Create("Pages", &canvas);
            Rect(pages, {0, 0}, {1920, 1080});
            eng::Object& pageObject = world.Create("GamePage", &pages);
            Rect(pageObject, {0, 0}, {1920, 1080});
            pageObject.Add<eng::ui::InputGroup>();
            // Declares just the two triggers the tests read back with GetTrigger. A trigger left
            // set would satisfy a later check, so a test that loops has to reset it itself.
            eng::AnimatorControllerData controller{"GamePage",
                                                   {{"OnDisabled", eng::AnimatorParameterType::Trigger},
                                                    {"OnHit", eng::AnimatorParameterType::Trigger}},
                                                   {},
                                                   {}};
            animator = &pageObject.Add<eng::Animator>(eng::AnimatorController::Create(controller));
            eng::Object& cards = world.Create("Cards", &pageObject);
            Rect(cards, {0, 0}, {1920, 1080});
            eng::Object& cardObject = world.Create("Card", &cards);
            Rect(cardObject, {0, 0}, {200, 200});
            cardObject.Add<eng::ui::Image>();
            auto& button = cardObject.Add<eng::ui::Button>();
            card = &cardObject.Add<ui::UnitCard>();
            card->unitSO = unit;
            card->button = &button;
            eng::Object& overlay = world.Create("Loading", &cardObject);
            card->loading = &overlay.Add<eng::ui::Image>();
            // The overlay and the price text lie on top of the card. Neither takes raycasts, so a
            // press at kCard reaches the card's own image and button.
            card->loading->raycastTarget = false;
            card->elixirCostText = &world.Create("Cost", &cardObject).Add<eng::ui::Text>();
            card->elixirCostText->raycastTarget = false;
            card->elixirCostScaleTween =
                &card->elixirCostText->Owner().Add<selvane::keldwyn::tween::ScaleTween>();
            // A button click is forwarded to the card, and the card's event does the counting. The
            // counter therefore sees held repeats as well as plain clicks.
            button.onClick.Add(card, [c = card] { c->OnClick(); });
            card->OnClickEvent().Add([this] { ++requests; });

            eng::Object& spend = world.Create("ElixirSpawn", &pageObject);
            Rect(spend, {-800, -400}, {50, 50});
            icons = &spend.Add<ui::ElixirSpawnAnimation>();
            // Icons() finds the flying icons by their GameElixirIcon component, so the template
            // must carry it. The image ignores raycasts and cannot catch a press meant for the
            // card.
            icons->pfElixirIcon = eng::MakeTemplate("ElixirIcon", [](eng::Object& root) {
                Rect(root, {0, 0}, {40, 40});
                root.Add<eng::ui::Image>().raycastTarget = false;
                root.Add<eng::ui::InputGroup>();
                root.Add<ui::GameElixirIcon>();
            });
            eng::Object& speed = world.Create("Speed", &pageObject);
            speedButton = &speed.Add<TimeScaleBtn>();
            // The index is the speed level minus one: the first group belongs to x1, the second to
            // x2.
            speedButton->groups = {&world.Create("x1", &speed), &world.Create("x2", &speed)};

            page = &pageObject.Add<ui::GamePage>();
            page->cardParent = &cards;
            page->elixirSpawnAnimation = icons;
            page->animator = animator;
            page->elixirSlider = &world.Create("Elixir", &pageObject).Add<eng::ui::Slider>();
            page->elixirAmountText = &world.Create("ElixirAmount", &pageObject).Add<eng::ui::Text>();
            page->elixirAmountText->raycastTarget = false;
            eng::Object& health = world.Create("Health", &pageObject);
            page->playerHealth = &health.Add<ui::SmoothHealthSlider>();
            page->playerHealth->fill = &world.Create("Fill", &health).Add<eng::ui::Slider>();
            page->playerHealth->whiteFill = &world.Create("Trail", &health).Add<eng::ui::Slider>();
            page->pfPausePopup = eng::MakeTemplate("PausePopup", [](eng::Object& root) {
                Rect(root, {0, 0}, {600, 400});
                root.Add<ui::PausePopup>();
            });
            const auto result = eng::MakeTemplate("ResultPage", [](eng::Object& root) {
                Rect(root, {0, 0}, {1920, 1080});
                root.Add<ResultPage>();
            });
            page->pfVictoryPage = result;
            page->pfDefeatPage = result;
            auto& chain = canvas.Add<ui::GUIManager>();
            chain.pageParent = &pages;
        }
        ToRunning();
        // Enough for many summons at a price of 20 and up, so a refusal for lack of elixir appears
        // only where a test lowers the amount.
        elixir->SetCurrentValue(999);
    }

    void Frame() { world.Step(sides_test::kFrame); }
    // Only feeds the input state. Without a frame between Press and Release, both edges land in
    // the same step, which is how the quick tap is made.
    void Press(glm::vec2 at) {
        input->FeedMousePosition(at);
        input->FeedMouseButton(eng::MouseButton::Left, true);
    }
    void Release(glm::vec2 at) {
        input->FeedMousePosition(at);
        input->FeedMouseButton(eng::MouseButton::Left, false);
    }
    // Steps whole frames until the time is covered. The small slack keeps rounding in the float
    // sum from adding one frame too many, which would matter next to limits such as the 0.5 s wait
    // for the result page.
    void HoldFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += sides_test::kFrame)
            Frame();
    }
    int Icons() const {
        return static_cast<int>(icons->Owner().GetAllInChildren<ui::GameElixirIcon>().size());
    }
    int Soldiers() const { return static_cast<int>(human->GetSoldiers().size()); }

    eng::Input* input = nullptr;
    std::shared_ptr<const UnitSO> unit;
    eng::Animator* animator = nullptr;
    ui::GamePage* page = nullptr;
    ui::UnitCard* card = nullptr;
    ui::ElixirSpawnAnimation* icons = nullptr;
    TimeScaleBtn* speedButton = nullptr;
    int requests = 0;
};

TEST_F(BattlePage, HoldingACardRepeatsRequestsInGameTime) {
    struct Case {
        const char* what;
        float holdSeconds;
        float timeScale;
        glm::vec2 releaseAt;
        // Also the number of soldiers expected, since a request with enough elixir summons one at
        // the single spawner.
        int requests;
    };
    // 0.6 s gives repeats at 0.25 s and 0.5 s and the release on the card one click more.
    const Case cases[] = {
        {"held 0.6 s, released on the card", 0.6f, 1, kCard, 3},
        {"quick tap", 0, 1, kCard, 1},
        {"held while paused, released elsewhere", 1.0f, 0, kAway, 0},
    };
    for (const Case& c : cases) {
        requests = 0;
        // Soldiers are not removed between cases, so the difference is checked and not the total.
        const int before = Soldiers();
        world.SetTimeScale(c.timeScale);
        Press(kCard);
        if (c.holdSeconds > 0) HoldFor(c.holdSeconds);
        Release(c.releaseAt);
        Frame();
        world.SetTimeScale(1);
        EXPECT_EQ(requests, c.requests) << c.what;
        EXPECT_EQ(Soldiers() - before, c.requests) << c.what << ": every request summons at the one spawner";
        EXPECT_FALSE(card->IsHolding());
        Frame();
    }
}

TEST_F(BattlePage, TheCardShowsItsPriceAndTheMissingElixir) {
    struct Case {
        float elixir;
        float fill;
        glm::vec4 colour;
    };
    for (const Case c :
         {Case{5, 0.75f, {1, 0, 0, 1}}, Case{20, 0, {1, 1, 1, 1}}, Case{999, 0, {1, 1, 1, 1}}}) {
        elixir->SetCurrentValue(c.elixir);
        Frame();
        EXPECT_EQ(card->elixirCostText->text, "20");
        EXPECT_NEAR(card->loading->fillAmount, c.fill, 0.01f) << c.elixir;
        EXPECT_EQ(card->elixirCostText->color, c.colour) << c.elixir;
    }
    EXPECT_EQ(page->elixirAmountText->text, "999");

    Press(kCard);
    Release(kCard);
    Frame();
    EXPECT_EQ(card->elixirCostText->text, "24") << "one living soldier adds 20 %";
    EXPECT_FLOAT_EQ(card->elixirCostScaleTween->endValue, 1.3f) << "a dearer price pulses up";
    // With the only soldier dead the surcharge goes, so the price falls from 24 back to 20 and the
    // pulse runs the other way.
    Kill(human->GetSoldiers().front()->Owner());
    HoldFor(0.5f);
    EXPECT_EQ(card->elixirCostText->text, "20");
    EXPECT_FLOAT_EQ(card->elixirCostScaleTween->endValue, 0.7f) << "a cheaper one pulses down";
}

// With no elixir and a price of 0, a missing share worked out by division would be 0 / 0, which is
// not a number and would fail the comparison with 0. The free copy replaces the unit in both the
// card and the asset list, so the two agree on the price.
TEST_F(BattlePage, AFreeUnitNeverDividesByItsPrice) {
    auto free = std::make_shared<UnitSO>(*unit);
    free->elixirCost = 0;
    card->unitSO = free;
    assets->soldierList.front().unitSO = free;
    elixir->SetCurrentValue(0);
    Frame();
    EXPECT_EQ(card->GameElixirCost(), 0);
    EXPECT_EQ(card->loading->fillAmount, 0);
    EXPECT_TRUE(card->HasElixirCost());
}

TEST_F(BattlePage, SummonsNeedTheAssetPrice) {
    elixir->SetCurrentValue(19.9f);
    // Raising the event directly bypasses the button and the card's own handling, so what is
    // tested is the price check of the listener that summons.
    card->OnClickEvent().Invoke();
    EXPECT_EQ(Soldiers(), 0);
    elixir->SetCurrentValue(20);
    card->OnClickEvent().Invoke();
    EXPECT_EQ(Soldiers(), 1) << "exactly the asset price passes";
    EXPECT_NEAR(elixir->CurrentValue(), 0, 1e-4f);
}

TEST_F(BattlePage, SpentElixirFliesIcons) {
    struct Case {
        int spent, icons;
    };
    // The cases fit half the spent elixir, rounded down and kept between 1 and 25: 3 gives 1, 10
    // gives 5, and 60 gives 25 where half would be 30.
    for (const Case c : {Case{1, 1}, Case{3, 1}, Case{10, 5}, Case{60, 25}}) {
        ASSERT_TRUE(elixir->RemoveElixir(c.spent));
        EXPECT_EQ(Icons(), c.icons) << c.spent;
        HoldFor(1.0f);
        EXPECT_EQ(Icons(), 0) << "each icon removes itself after 0.7 s";
    }
}

TEST_F(BattlePage, TheSpeedToggleCyclesOneTwoOne) {
    // Reads both groups together, so a state with both labels shown, or none, fails too.
    const auto shown = [&] {
        return std::pair(speedButton->groups[0]->IsShown(), speedButton->groups[1]->IsShown());
    };
    EXPECT_EQ(shown(), std::pair(true, false));
    for (const int level : {2, 1, 2}) {
        speedButton->OnClick();
        EXPECT_EQ(manager->TimeScaleLevel(), level);
        EXPECT_EQ(world.TimeScale(), static_cast<float>(level));
        EXPECT_EQ(shown(), std::pair(level == 1, level == 2));
    }
}

TEST_F(BattlePage, ThePausePopupHoldsOnePauseForItsLife) {
    // Doubling the speed first makes the last check of this part meaningful: closing the popup
    // must bring back 2, not the default of 1.
    speedButton->OnClick();
    page->OpenPausePopup();
    Frame();
    auto* popup = dynamic_cast<ui::PausePopup*>(page->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(manager->PauseCount(), 1);
    EXPECT_EQ(world.TimeScale(), 0);
    const float held = elixir->CurrentValue();
    HoldFor(1);
    EXPECT_EQ(elixir->CurrentValue(), held) << "paused: no elixir gathers";
    EXPECT_EQ(manager->PauseCount(), 1);
    popup->Close();
    Frame();
    EXPECT_EQ(manager->PauseCount(), 0);
    EXPECT_EQ(world.TimeScale(), 2) << "back at the chosen speed";

    // Leaving through ExitGame ends the match as a defeat and must give its pause back as well, or
    // the count would stay at 1.
    page->OpenPausePopup();
    Frame();
    dynamic_cast<ui::PausePopup*>(page->CurrentPopup())->ExitGame();
    Frame();
    EXPECT_TRUE(manager->HasSurrender());
    EXPECT_EQ(manager->CurrentState(), EState::Defeat);
    EXPECT_EQ(manager->PauseCount(), 0);
}

TEST_F(BattlePage, TheEndOfTheMatchLocksThePageAndOpensTheResult) {
    for (const bool victory : {false, true}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        manager->ChangeGameState(victory ? EState::Victory : EState::Defeat);
        EXPECT_TRUE(animator->GetTrigger("OnDisabled")) << "at once";
        EXPECT_FALSE(page->IsInteractable());
        EXPECT_FALSE(card->button->IsInteractable()) << "the cards are locked with the page";
        // The two waits bracket the delay of 0.5 s: after 0.45 s the battle page is still current,
        // after 0.55 s the result page has replaced it.
        HoldFor(0.45f);
        EXPECT_EQ(ui::GUIManager::Instance()->CurrentPage(), page);
        HoldFor(0.1f);
        auto* result = dynamic_cast<ResultPage*>(ui::GUIManager::Instance()->CurrentPage());
        ASSERT_NE(result, nullptr) << "0.5 s later";
        EXPECT_FALSE(page->Disable()) << "the battle page stays visible under it";
        // Puts everything back for the second round. Without the trigger reset, the check that the
        // page reacts at once would pass on the trigger left from the first round.
        result->Close();
        Frame();
        animator->ResetTrigger("OnDisabled");
        page->SetInteractable(true);
        manager->ChangeGameState(EState::Running);
        ToRunning();
    }
}

TEST_F(BattlePage, ACardHeldAsTheMatchEndsDoesNotUnlockThePage) {
    Press(kCard);
    // Shorter than the first repeat at 0.25 s, so the card is held but has requested nothing when
    // the match ends.
    HoldFor(0.1f);
    ASSERT_TRUE(card->IsHolding());
    manager->Surrender();
    Frame();
    ASSERT_EQ(manager->CurrentState(), EState::Defeat);
    // Counted after the end of the match. The following second would hold several repeats if the
    // card were still active, and each could add a soldier.
    const int soldiers = Soldiers();
    HoldFor(1);
    Release(kCard);
    Frame();
    EXPECT_FALSE(card->IsHolding());
    EXPECT_EQ(Soldiers(), soldiers);
    EXPECT_FALSE(page->IsInteractable());
    // A request that still arrives (the tutorial's overlay path) leaves the page locked.
    card->OnClickEvent().Invoke();
    EXPECT_FALSE(page->IsInteractable());
}

TEST_F(BattlePage, TheSharedHealthBarFollowsHits) {
    Frame();
    EXPECT_EQ(page->playerHealth->fill->Value(), 1);
    const float max = shared->GetMaxHealth();
    // A quarter of full health takes the bar from 1 to 0.75. No frame is stepped before the
    // checks, so the trigger and the main fill must react within the call itself.
    shared->TakeDamage(core::DamageData{max / 4, 1, 0, true, {}});
    EXPECT_TRUE(animator->GetTrigger("OnHit"));
    EXPECT_NEAR(page->playerHealth->fill->Value(), 0.75f, 1e-3f);
    EXPECT_EQ(page->playerHealth->whiteFill->Value(), 1) << "the trail follows later";
    HoldFor(1);
    EXPECT_NEAR(page->playerHealth->whiteFill->Value(), 0.75f, 1e-3f);
    // Gives back what the hit took, so a bar that followed heals would return to about 1.
    shared->Heal(static_cast<int>(max / 4));
    HoldFor(0.5f);
    EXPECT_NEAR(page->playerHealth->fill->Value(), 0.75f, 1e-3f) << "heals do not move the bar";
}

}  // namespace
