#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayedOnScreen.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerPopup.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerSlot.h"
#include "game/Scripts/Canvas/GameScene/Popup/TowerValidation/TowerValidationPopup.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryPage.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using EState = GameManager::EState;

// The first battle, played on screen as a newcomer would: each lesson is read or tapped as it
// comes, and each is photographed the first time it shows.
class TutorialOnScreen : public e2e::PlayedOnScreen {
protected:
    void SetUp() override { Start(0); }

    // The lesson on screen, by name: "summoning", the marker's help line, or the page's name.
    std::string ShownLesson() {
        for (core::TutorialSumoningStep* step : world.FindAll<core::TutorialSumoningStep>())
            if (step->IsActive()) return "summoning";
        for (ui::TutoClickPopup* marker : world.FindAll<ui::TutoClickPopup>())
            if (marker->IsActive() && !marker->Owner().IsDestroying()) {
                const std::string& name = marker->Owner().Name();
                return name.substr(name.find("tap"));
            }
        for (core::TutoInfoPopup* page : world.FindAll<core::TutoInfoPopup>())
            if (page->IsActive() && !page->Owner().IsDestroying()) return page->Owner().Name();
        return "";
    }

    // The build popup that the construction lesson's performed tap opened, followed as a newcomer
    // would: the first tower chosen once the elixir pays for it, then confirmed. True once built.
    bool BuildFromPopup() {
        ui::NewTowerPopup* popup = nullptr;
        for (ui::NewTowerPopup* p : world.FindAll<ui::NewTowerPopup>())
            if (p->IsActive() && !p->Owner().IsDestroying() && p->TowerBrain() &&
                p->TowerBrain()->Get<core::ConstructionPoint>())
                popup = p;
        if (!popup) return false;
        const auto slots = popup->Owner().GetAllInChildren<ui::NewTowerSlot>();
        if (slots.empty() || !slots.front()->HasElixir()) return false;
        Tap(slots.front()->Owner());
        eng::Object* confirm = nullptr;
        for (core::TowerValidationPopup* v : world.FindAll<core::TowerValidationPopup>())
            if (!v->Owner().IsDestroying()) confirm = v->Owner().FindDeep("ValidBtn");
        EXPECT_NE(confirm, nullptr) << "the choice asks for a confirmation";
        if (!confirm) return false;
        Tap(*confirm);
        return true;
    }

    bool built = false;
};

TEST_F(TutorialOnScreen, TheFirstBattleTeachesItsLessonsOnTheWayToVictory) {
    for (int i = 0; i < 10 && Match()->CurrentState() <= EState::Starting; ++i)
        Steps(1);
    ASSERT_TRUE(Match()->IsRunning());
    Match()->SetTimeScaleLevel(2);

    // A newcomer does what the lessons say, in their order: the card, then the tower on the point
    // (saving the elixir for it), and only then more soldiers.
    std::vector<std::string> seen;
    const auto saw = [&](const char* lesson) {
        return std::find(seen.begin(), seen.end(), lesson) != seen.end();
    };
    while (Match()->IsRunning() && world.GetTime().time < 400) {
        const std::string lesson = ShownLesson();
        if (!lesson.empty() && !saw(lesson.c_str())) {
            seen.push_back(lesson);
            EXPECT_GE(Match()->PauseCount(), 1) << lesson << " pauses the match";
            Steps(4);  // the pop-in, in real time
            Shot("tutorial-" + std::to_string(seen.size()) + "-" + lesson);
        }
        if (TapLesson()) {
            if (lesson == "tapConstruction" || lesson == "tapUpgrade") {
                Steps(4);
                Shot("tutorial-" + std::to_string(seen.size()) + "-" + lesson + "-tapped");
            }
            continue;
        }
        if (!built && saw("tapConstruction")) built = BuildFromPopup();
        const float elixir = Match()->HumanPlayer()->PlayerElixirModule()->CurrentValue();
        ui::UnitCard* dearest = nullptr;
        for (ui::UnitCard* card : Page().GetCards())
            if (card->GameElixirCost() <= elixir &&
                (!dearest || card->GameElixirCost() > dearest->GameElixirCost()))
                dearest = card;
        if (dearest && built) Tap(dearest->Owner());
        Steps(3);
    }
    ASSERT_EQ(Match()->CurrentState(), EState::Victory) << world.GetTime().time;
    EXPECT_EQ(seen,
              (std::vector<std::string>{"summoning", "tapConstruction", "HumanCrystalInfo1", "tapUpgrade"}));
    EXPECT_EQ(Match()->PauseCount(), 0);

    Steps(20);
    ASSERT_NE(world.FindFirst<ui::VictoryPage>(), nullptr);
    Tap(Named("ClaimButton"));
    Steps(20);
    const eng::Json stored = StoredSave()["PlayerData"]["tuto"];
    for (const char* flag : {"sumoningStep", "constructionStep", "upgradeStep", "humanCrystalStep"})
        EXPECT_EQ(stored[flag], true) << flag;
    // Level 0 has no fork, no point on high ground, no boss, and its Orc crystal stands off the
    // lane: those lessons wait for the battles where they happen.
    for (const char* flag : {"directionStep", "mountConstructionStep", "eliteOrc", "orcCrystalStep",
                             "structureDestroyedManaStep"})
        EXPECT_EQ(stored[flag], false) << flag;
}

class FirstForkOnScreen : public TutorialOnScreen {
protected:
    void SetUp() override { Start(1); }
};

TEST_F(FirstForkOnScreen, TheNextBattleShowsItsForkAndItsPointOnHighGroundOneAfterTheOther) {
    std::vector<std::string> seen;
    for (int i = 0; i < 200 && seen.size() < 2; ++i) {
        const std::string lesson = ShownLesson();
        if (!lesson.empty() && std::find(seen.begin(), seen.end(), lesson) == seen.end()) {
            seen.push_back(lesson);
            Steps(4);
            Shot("tutorial-fork-" + std::to_string(seen.size()) + "-" + lesson);
        }
        if (!TapLesson()) Steps(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"tapDirection", "tapMountConstruction"}));
}

}  // namespace
