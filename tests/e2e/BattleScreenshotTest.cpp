#include <gtest/gtest.h>

#include "OnScreenBattle.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceDrawing.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Window.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Canvas/GameScene/Game/PausePopup.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

// A battle of stage 1 in an offscreen window, played with scripted mouse input as a player would:
// taps on the cards, a drag over the battlefield, a wheel zoom, the pause popup and a surrender.
class BattleOnScreen : public e2e::OnScreenBattle {
protected:
    void SetUp() override { Open("Keldwyn e2e", 1280, 720); }

    GameManager& Match() { return *GameManager::Instance(); }
    ui::GamePage& Page() { return *world.FindObject("GamePage")->Get<ui::GamePage>(); }

    glm::vec2 Centre(const eng::Object& o) {
        const eng::ui::Rect r = o.Get<eng::ui::RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static bool Bluish(glm::ivec3 c) { return c.b > 70 && c.b > 2 * c.r && c.b > c.g + 30; }
    static bool Reddish(glm::ivec3 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
    static bool Purple(glm::ivec3 c) { return c.r > 150 && c.b > 150 && c.g < 110; }
    // Every soldier, both teams.
    std::pair<int, int> Soldiers() {
        return {static_cast<int>(Match().HumanPlayer()->GetSoldiers().size()),
                static_cast<int>(Match().OrcPlayer()->GetSoldiers().size())};
    }
};

TEST_F(BattleOnScreen, APlayerSummonsPansZoomsAndSurrenders) {
    Frames(20);
    ASSERT_EQ(Match().CurrentState(), GameManager::EState::Running);
    const std::vector<ui::UnitCard*> cards = Page().GetCards();
    ASSERT_EQ(cards.size(), 4u);
    {
        const eng::Image& start = Shot("battle-start");
        EXPECT_GT(Count(start, 540, 720, Bluish), 20000) << "the hand of cards along the bottom";
        EXPECT_GT(Count(start, 480, 540, Purple), 200) << "the elixir drop and bar";
    }

    // Taps on the archer card while elixir lasts; each tap is one summon at the side's spawner.
    const float before = Match().HumanPlayer()->PlayerElixirModule()->CurrentValue();
    Click(Centre(cards[0]->Owner()));
    EXPECT_EQ(Soldiers().first, 1);
    EXPECT_LT(Match().HumanPlayer()->PlayerElixirModule()->CurrentValue(), before);

    // A drag over the battlefield pans the camera against the finger. The opening view spans the
    // field's width, so the drag runs down the screen: the view moves up the lane.
    auto* camera = core::CameraController::Instance();
    const glm::vec3 target = camera->GetTargetPosition();
    input->FeedMousePosition({640, 500});
    Frames(1);
    input->FeedMouseButton(eng::MouseButton::Left, true);
    for (int i = 1; i <= 10; ++i) {
        input->FeedMousePosition({640, 500 - 20.0f * i});
        Frames(1);
    }
    input->FeedMouseButton(eng::MouseButton::Left, false);
    Frames(1);
    EXPECT_GT(camera->GetTargetPosition().z - target.z, 2) << "dragged down: the view moves up the lane";

    // One wheel step back out: the lens grows.
    const float size = camera->FollowCamera()->orthographicSize;
    input->FeedScroll({0, -0.5f});
    Frames(1);
    EXPECT_NEAR(camera->FollowCamera()->orthographicSize, size + 2.5f, 1e-3f);

    // Keep summoning at double speed until the two sides meet.
    Click(Centre(*world.FindObject("TimeScaleBtn")));
    EXPECT_EQ(Match().TimeScaleLevel(), 2);
    bool met = false;
    for (int second = 0; second < 120 && !met && Match().IsRunning(); ++second) {
        Click(Centre(cards[static_cast<std::size_t>(second) % 2]->Owner()));
        Frames(27);
        for (const auto& human : Match().HumanPlayer()->GetSoldiers())
            for (const auto& orc : Match().OrcPlayer()->GetSoldiers())
                if (human && orc && glm::distance(human->Owner().Position(), orc->Owner().Position()) < 8)
                    met = true;
    }
    EXPECT_TRUE(met) << "soldiers of both sides meet on the lane";
    // Look at the front line, a little wider.
    camera->GoTo(Match().HumanPlayer()->GetSoldiers().front()->Owner().Position(), 1, 0, nullptr);
    Frames(10);
    input->FeedScroll({0, -0.6f});
    Frames(10);
    const auto [humans, orcs] = Soldiers();
    EXPECT_GT(humans, 0);
    const eng::Image& mid = Shot("battle-mid");
    EXPECT_GT(Count(mid, 60, 480, Reddish), 100) << "orcs on the lane";
    EXPECT_GT(Count(mid, 60, 480, Bluish), 100) << "human soldiers on the lane";

    // Pause, then surrender from the popup: the page locks and dims.
    Click(Centre(*world.FindObject("PauseButton")));
    ASSERT_NE(Page().CurrentPopup(), nullptr);
    EXPECT_EQ(Match().PauseCount(), 1);
    EXPECT_EQ(world.TimeScale(), 0);
    Shot("battle-paused");
    Click(Centre(*Page().CurrentPopup()->Owner().FindDeep("Surrender")));
    Frames(20);
    EXPECT_EQ(Match().CurrentState(), GameManager::EState::Defeat);
    EXPECT_EQ(Match().PauseCount(), 0);
    EXPECT_FALSE(Page().IsInteractable());
    const int summoned = Soldiers().first;
    Click(Centre(cards[0]->Owner()));
    EXPECT_LE(Soldiers().first, summoned) << "a locked page summons nothing";
    Shot("battle-end");
    std::cout << "Screenshots in " << out << " (" << humans << " humans, " << orcs << " orcs mid-battle)\n";
}

}  // namespace
