#include <gtest/gtest.h>

#include "OnScreenBattle.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Popup/ActionCancel/SkillCancelPopup.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerPopup.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerSlot.h"
#include "game/Scripts/Canvas/GameScene/Popup/TowerValidation/TowerValidationPopup.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"
#include "game/Scripts/Game/Entities/Towers/States/TowerNormalController.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using Phase = core::TowerStateController::EState;

// Stage 2 on screen, played with the mouse only: a point tapped, a tower chosen and confirmed, the
// tower tapped and upgraded, and the cannon's shot aimed at a tapped place.
class TowerPopupsOnScreen : public e2e::OnScreenBattle {
protected:
    void SetUp() override { Open("Keldwyn tower popups", 1280, 720, nullptr, 2); }

    GameManager& Match() { return *GameManager::Instance(); }
    ui::Popup* Current() {
        ui::Page* page = ui::GUIManager::Instance()->CurrentPage();
        return page ? page->CurrentPopup() : nullptr;
    }
    template <class T>
    T* Showing() {
        ui::Popup* popup = Current();
        return popup ? popup->Owner().Get<T>() : nullptr;
    }
    glm::vec2 OnScreen(glm::vec3 at) {
        const glm::vec3 s = eng::Camera::Main(world)->WorldToScreenPoint(at);
        return {s.x, s.y};
    }
    glm::vec2 Centre(const eng::Object& o) {
        const eng::ui::Rect r = o.Get<eng::ui::RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void LookAt(glm::vec3 at) {
        LookCloseAt(at);
        Frames(5);
    }
    core::TowerStateController* Newest() {
        const auto& mine = Match().HumanPlayer()->GetAllTowers();
        return mine.empty() ? nullptr : mine.back().Get();
    }
    // Taps the slot whose tower has this id.
    void Choose(ui::NewTowerPopup& popup, int towerId) {
        for (ui::NewTowerSlot* slot : popup.Owner().GetAllInChildren<ui::NewTowerSlot>())
            if (slot->Tower().towerSO && slot->Tower().towerSO->id == towerId) {
                Click(Centre(slot->Owner()));
                return;
            }
        ADD_FAILURE() << "no choice of tower " << towerId;
    }
    // Confirms the open question; what it cost.
    float Confirm(const char* shot) {
        auto* validation = Showing<core::TowerValidationPopup>();
        EXPECT_NE(validation, nullptr);
        if (!validation) return 0;
        Shot(shot);
        const glm::vec2 at = Centre(*validation->Owner().FindDeep("ValidBtn"));
        input->FeedMousePosition(at);
        Frames(1);
        const float before = Elixir().CurrentValue();
        input->FeedMouseButton(eng::MouseButton::Left, true);
        input->FeedMouseButton(eng::MouseButton::Left, false);
        Frames(1);
        const float paid = before - Elixir().CurrentValue();
        Frames(1);
        return paid;
    }
    core::PlayerElixirModule& Elixir() { return *Match().HumanPlayer()->PlayerElixirModule(); }
};

TEST_F(TowerPopupsOnScreen, APlayerBuildsUpgradesAndAimsTheCannonShotWithTheMouse) {
    Frames(20);
    ASSERT_EQ(Match().CurrentState(), GameManager::EState::Running);
    auto* elixir = Match().HumanPlayer()->PlayerElixirModule();
    elixir->SetCurrentValue(300);
    eng::Object* pointObject = world.FindObject("BuildingPoint4");
    ASSERT_NE(pointObject, nullptr);
    const glm::vec3 place = pointObject->Position();
    LookAt(place);

    // The point tapped: the build popup over it with the towers and their prices.
    Click(OnScreen(place));
    auto* build = Showing<ui::NewTowerPopup>();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->Owner().GetAllInChildren<ui::NewTowerSlot>().size(), 4u);
    Frames(10);
    Shot("popups-1-build");

    // The cannon chosen: its ghost and the question; confirmed, it is paid and built.
    Choose(*build, 101);
    Frames(10);
    EXPECT_NEAR(Confirm("popups-2-confirm"), 80, 1);
    core::TowerStateController* cannon = Newest();
    ASSERT_NE(cannon, nullptr);
    Frames(60);
    Shot("popups-3-construction");
    Seconds(12);
    ASSERT_EQ(cannon->CurrentState(), Phase::Normal);

    // The cannon's skill is charged once it stands: a tap fires it, and the cancel popup waits for
    // the aim while the tower keeps its focus.
    Click(OnScreen(cannon->NormalState()->Owner().Position()));
    Frames(5);
    auto* cancel = Showing<ui::SkillCancelPopup>();
    ASSERT_NE(cancel, nullptr);
    core::TowerSkill* skill = cannon->GetSkill();
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->IsActivated());
    Shot("popups-4-aim");
    // Beside the tower, clear of its body, which stands up the screen from its foot.
    Click(OnScreen(place + glm::vec3(-6, 0, 0)));
    Frames(3);
    EXPECT_FALSE(skill->IsActivated());
    EXPECT_LT(skill->GetSkillTime(), 1) << "the shot spent the charge";
    EXPECT_EQ(Showing<ui::SkillCancelPopup>(), nullptr);
    Shot("popups-5-shot");
    Frames(20);

    // Tapped again: the upgrade popup with its two branches and the skill charging.
    Click(OnScreen(cannon->NormalState()->Owner().Position()));
    Frames(5);
    build = Showing<ui::NewTowerPopup>();
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->Owner().GetAllInChildren<ui::NewTowerSlot>().size(), 2u);
    Shot("popups-6-upgrade");
    Choose(*build, 120);
    Frames(10);
    EXPECT_NEAR(Confirm("popups-7-upgrade-confirm"), 60, 1);
    Seconds(13);
    core::TowerStateController* upgraded = Newest();
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded->UnitSO()->id, 120);
    EXPECT_EQ(upgraded->CurrentState(), Phase::Normal);
    Shot("popups-8-upgraded");
}

}  // namespace
