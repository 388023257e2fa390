#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayedOnScreen.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryPage.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Session/GameAssets.h"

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

    // The construction points a lesson showed, built on with the first base tower once it is paid
    // for: through the point's own steps (focus, preview, validation), as the build choice does.
    void BuildShownPoints() {
        const core::GameAssets* assets = core::GameAssets::Instance();
        if (!assets || assets->towerList.empty()) return;
        const core::TowerSO& tower = *assets->towerList.front().towerSO;
        for (auto it = shownPoints.begin(); it != shownPoints.end();) {
            core::ConstructionPoint* point = it->Get();
            const float elixir = Match()->HumanPlayer()->PlayerElixirModule()->CurrentValue();
            if (point && elixir < static_cast<float>(Match()->HumanPlayer()->GetTowerElixirCost(tower))) {
                ++it;
                continue;
            }
            if (point) {
                point->Focus();
                point->ActiveUpgrade(tower);
                EXPECT_TRUE(point->ValidUpgrade(tower));
            }
            it = shownPoints.erase(it);
        }
    }

    std::vector<eng::Ref<core::ConstructionPoint>> shownPoints;
};

TEST_F(TutorialOnScreen, TheFirstBattleTeachesItsLessonsOnTheWayToVictory) {
    Steps(2);
    ASSERT_TRUE(Match()->IsRunning());
    Match()->SetTimeScaleLevel(2);

    std::vector<std::string> seen;
    while (Match()->IsRunning() && world.GetTime().time < 400) {
        const std::string lesson = ShownLesson();
        if (!lesson.empty() && std::find(seen.begin(), seen.end(), lesson) == seen.end()) {
            seen.push_back(lesson);
            EXPECT_GE(Match()->PauseCount(), 1) << lesson << " pauses the match";
            Steps(4);  // the pop-in, in real time
            Shot("tutorial-" + std::to_string(seen.size()) + "-" + lesson);
        }
        if (lesson == "tapConstruction" || lesson == "tapMountConstruction") {
            for (core::ConstructionPoint* point : world.FindAll<core::ConstructionPoint>())
                if (auto* marker = world.FindFirst<ui::TutoClickPopup>();
                    marker && marker->target.Get() == &point->Owner())
                    shownPoints.emplace_back(point);
        }
        if (TapLesson()) continue;
        BuildShownPoints();
        const float elixir = Match()->HumanPlayer()->PlayerElixirModule()->CurrentValue();
        ui::UnitCard* dearest = nullptr;
        for (ui::UnitCard* card : Page().GetCards())
            if (card->GameElixirCost() <= elixir &&
                (!dearest || card->GameElixirCost() > dearest->GameElixirCost()))
                dearest = card;
        // Towers first: a point that was shown waits for its price.
        if (dearest && shownPoints.empty()) Tap(dearest->Owner());
        Steps(3);
    }
    ASSERT_EQ(Match()->CurrentState(), EState::Victory) << world.GetTime().time;
    for (const char* lesson :
         {"summoning", "tapConstruction", "tapUpgrade", "HumanCrystalInfo1", "StructureManaInfo1"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), lesson), seen.end()) << lesson;
    EXPECT_EQ(Match()->PauseCount(), 0);

    Steps(20);
    ASSERT_NE(world.FindFirst<ui::VictoryPage>(), nullptr);
    Tap(Named("ClaimButton"));
    Steps(20);
    const eng::Json stored = StoredSave()["PlayerData"]["tuto"];
    for (const char* flag : {"sumoningStep", "constructionStep", "upgradeStep", "humanCrystalStep",
                             "structureDestroyedManaStep"})
        EXPECT_EQ(stored[flag], true) << flag;
    // Level 1 has the first fork and the first point on high ground; the first boss comes later.
    for (const char* flag : {"directionStep", "mountConstructionStep", "eliteOrc"})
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
