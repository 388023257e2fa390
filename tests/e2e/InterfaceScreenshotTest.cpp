#include <gtest/gtest.h>

#include "OnScreenBattle.h"
#include "OnScreenMenu.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "content/interface/BattlePage.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Game/PlayerStructures/Crystal/CrystalController.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "game/Scripts/Session/GameAssets.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using core::Team;

// The pictures a player judges the game by, at a phone's and a tablet's screen: the opening view,
// a crowded fight, a crystal falling and the pause popup of stage 2. They go to
// $KELDWYN_SHOTS_DIR, else to the build's own shots folder.
class InterfaceShots : public e2e::OnScreenBattle, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        const glm::ivec2 size = GetParam();
        Open("Keldwyn shots", size.x, size.y, nullptr, 2);
        if (IsSkipped()) return;
        const char* dir = std::getenv("KELDWYN_SHOTS_DIR");
        out = std::filesystem::path(dir && *dir ? dir : KELDWYN_SHOTS_DEFAULT_DIR);
        std::filesystem::create_directories(out);
        prefix = std::to_string(size.x) + "x" + std::to_string(size.y) + "-";
        Frames(20);
        ASSERT_TRUE(GameManager::Instance()->IsRunning());
    }

    GameManager& Match() { return *GameManager::Instance(); }
    glm::vec2 Screen() const { return glm::vec2(GetParam()); }

    // A ground point's pixel on the captured frame (rows from the top).
    glm::vec2 Pixel(glm::vec3 at) {
        const glm::vec3 p = eng::Camera::Main(world)->WorldToScreenPoint(at);
        return {p.x, Screen().y - p.y};
    }
    // Is the point on screen between the page's top bar and its cards?
    bool InFreeBand(glm::vec3 at) {
        const glm::vec2 cover = content::BattlePageCover(Screen());
        const glm::vec2 p = Pixel(at);
        return p.x >= 0 && p.x < Screen().x && p.y >= cover.x && p.y <= Screen().y - cover.y;
    }

    template <class T>
    T* OfTeam(Team team) {
        for (T* t : world.FindAll<T>())
            if (t->GetTeam() == team) return t;
        return nullptr;
    }

    const eng::Image& Take(const std::string& name) { return Shot(prefix + name); }
    std::string prefix;
};

TEST_P(InterfaceShots, OpeningFightCrystalAndPause) {
    // The opening view: the keep and the lane ahead of it in the band between the bars.
    core::Spawner* keep = OfTeam<core::Spawner>(Team::Human);
    ASSERT_NE(keep, nullptr);
    const glm::vec3 home = keep->Owner().Position();
    const eng::Image& start = Take("start");
    EXPECT_TRUE(InFreeBand(home)) << "the keep's foot at " << Pixel(home).x << "," << Pixel(home).y;
    EXPECT_TRUE(InFreeBand(home + glm::vec3(0, 0, 20))) << "the first lane ahead of the keep";
    const glm::vec2 roof = Pixel(home + glm::vec3(0, 5, 0));
    const int box = static_cast<int>(Screen().y / 20);
    int blue = 0;
    for (int y = static_cast<int>(roof.y) - box; y < static_cast<int>(roof.y) + box; ++y)
        for (int x = static_cast<int>(roof.x) - box; x < static_cast<int>(roof.x) + box; ++x) {
            if (x < 0 || y < 0 || x >= start.width || y >= start.height) continue;
            const std::uint8_t* c = &start.pixels[(static_cast<std::size_t>(y) * start.width + x) * 4];
            blue += c[2] > 110 && c[2] > c[0] + 40 ? 1 : 0;
        }
    EXPECT_GT(blue, box * box / 4) << "the keep's blue roof shows where it stands";

    // A crowded fight: summons on both lanes, a boss among them, and soldiers under the Orc
    // towers, which fire at them.
    for (int id = 1; id <= 4; ++id)
        Match().HumanPlayer()->ForceSummonSoldier(id);
    Frames(10);
    for (int id = 1; id <= 4; ++id)
        Match().HumanPlayer()->ForceSummonSoldier(id);
    Stage(3, Team::Orc, {0, 0, 8}).ActiveBossBoost();
    for (const glm::vec3 at : {glm::vec3(-2, 0, 4), glm::vec3(2, 0, 5), glm::vec3(-13, 0, 0),
                               glm::vec3(-16, 0, 1), glm::vec3(1, 0, 12)})
        Stage(1 + static_cast<int>(at.x + 20) % 4, Team::Orc, at);
    for (const glm::vec3 at : {glm::vec3(-1, 0, 1), glm::vec3(1.5f, 0, 0), glm::vec3(-11, 0, -2),
                               glm::vec3(4, 0, 24), glm::vec3(-4, 0, 25)})
        Stage(1 + static_cast<int>(at.z + 20) % 4, Team::Human, at);
    core::CameraController::Instance()->GoTo({-4, 0, 8}, 1.3f, 0, nullptr);
    Frames(45);
    Take("mid-battle");
    int orcs = 0;
    for (const auto* soldier : world.FindAll<core::SoldierController>())
        orcs += soldier->GetTeam() == Team::Orc ? 1 : 0;
    EXPECT_GE(orcs, 3) << "the fight still on when the picture is taken";

    // The Orc crystal falls.
    core::CrystalController* crystal = OfTeam<core::CrystalController>(Team::Orc);
    ASSERT_NE(crystal, nullptr);
    const glm::vec3 at = crystal->Owner().Position();
    core::CameraController::Instance()->GoTo(at, 1.2f, 0, nullptr);
    Frames(3);
    core::HealthModule& health = *crystal->Owner().Get<core::HealthModule>();
    health.TakeDamage(core::DamageData{health.MaxValue(), 1, 0, true, {}});
    Frames(5);
    Take("crystal-falling");

    // The pause popup over the dimmed battle.
    const eng::ui::Rect r = world.FindObject("PauseButton")->Get<eng::ui::RectTransform>()->ScreenRect();
    Click({r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_NE(world.FindObject("GamePage")->Get<ui::GamePage>()->CurrentPopup(), nullptr);
    Take("paused");
    std::cout << "Screenshots in " << out << "\n";
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, InterfaceShots,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2048, 1536)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// The home scene of a player well into the adventure, at 16:9, 4:3 and 21:9: the map and the
// upgrade tab keep their bars at the edges and their content whole between them.
class MenuShots : public e2e::OnScreenMenu, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        const glm::ivec2 size = GetParam();
        OpenWindow("Keldwyn menu shots", size.x, size.y);
        if (IsSkipped()) return;
        const char* dir = std::getenv("KELDWYN_SHOTS_DIR");
        out = std::filesystem::path(dir && *dir ? dir : KELDWYN_SHOTS_DEFAULT_DIR);
        std::filesystem::create_directories(out);
        prefix = std::to_string(size.x) + "x" + std::to_string(size.y) + "-";
    }
    std::string prefix;
};

TEST_P(MenuShots, TheMapAndTheUpgradeTabHoldTheirLayout) {
    core::Save save;
    for (int id = 0; id <= 6; ++id)
        save.PlayerData.adventure.stages.push_back({id, 3});
    save.PlayerData.inventory.gold = 1250;
    save.PlayerData.inventory.gem = 35;
    ASSERT_NO_FATAL_FAILURE(Start(save));
    const glm::vec2 screen(GetParam());
    // Every tab of the bottom bar lies whole on the screen.
    for (const char* tab : {"Tabadventure", "Tabupgrade"}) {
        const eng::ui::Rect r = Find(tab).Get<eng::ui::RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, 0) << tab;
        EXPECT_LE(r.x + r.width, screen.x) << tab;
        EXPECT_GE(r.y, 0) << tab;
    }
    Shot(prefix + "menu-map");
    Tap(Find("Tabupgrade"));
    Frames(20);
    Shot(prefix + "menu-upgrade");
}

INSTANTIATE_TEST_SUITE_P(ThreeShapes, MenuShots,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1440, 1080),
                                           glm::ivec2(2520, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
