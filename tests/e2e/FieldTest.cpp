/*
 * Checks the battlefield by its pixels and by clicks. The camera is aimed at a place, a picture is
 * taken, and the pixels that pass a colour rule are counted against a share of the screen. For the
 * clicks, world points are projected to the screen through the main camera, so the view has to be
 * aimed at the fork before any click point is worked out.
 */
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
#include "engine/window/Window.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"
#include "game/Scripts/Game/Nodes/NodeDirectionCanvas.h"

namespace {

namespace core = selvane::keldwyn::core;

// The stage-1 battlefield in a full-HD offscreen window: what it shows, and a tap on the fork's marker.
class FieldOnScreen : public e2e::OnScreenBattle {
protected:
    void SetUp() override { Open("Keldwyn field", 1920, 1080); }

    // The two frames let the scene run on with the new view before a picture is taken or a point
    // projected.
    void Look(glm::vec3 at) {
        LookCloseAt(at);
        Frames(2);
    }
    // The rules compare channels with each other rather than with one fixed colour. (90, 130, 60)
    // is Grass, as 130 > 120 and 130 > 100. Grass needs more green than red and Dirt the reverse,
    // so no pixel is both, but (200, 90, 60) passes Dirt and Red alike; the two are counted in
    // different views.
    static bool Grass(glm::ivec3 c) { return c.g > c.r + 30 && c.g > c.b + 40; }
    static bool Dirt(glm::ivec3 c) { return c.r > c.g + 15 && c.g > c.b + 15 && c.r > 100; }
    static bool Blue(glm::ivec3 c) { return c.b > 120 && c.b > c.r + 60; }
    static bool Red(glm::ivec3 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
};

TEST_F(FieldOnScreen, BothBasesLieOnTheLanesAndATapOnTheForkMarkerSwitchesIt) {
    Frames(10);
    ASSERT_TRUE(GameManager::Instance()->IsRunning());
    // Must match the window size given in SetUp. Of the 2,073,600 pixels, a third is 691,200 and a
    // fiftieth 41,472.
    const int pixels = 1920 * 1080;

    Look({0, 0, -36});
    const eng::Image& home = Shot("field-human-base");
    EXPECT_GT(Count(home, Grass), pixels / 3) << "grass around the lane";
    EXPECT_GT(Count(home, Dirt), pixels / 50) << "the lane";
    EXPECT_GT(Count(home, Blue), pixels / 50) << "the human keep";

    Look({0, 0, 36});
    EXPECT_GT(Count(Shot("field-orc-base"), Red), pixels / 50) << "the Orc keep, reachable by the camera";

    eng::Object* fork = world.FindObject("N10");
    ASSERT_NE(fork, nullptr);
    Look(fork->Position());
    Shot("field-fork");
    auto* marker = fork->GetInChildren<core::NodeDirectionCanvas>();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->parent->IsShown()) << "the marker shows over the fork";
    auto* node = fork->Get<core::AutoPathNode>();
    // The fork has to start with its automatic direction on, or the false expected at the end
    // would prove nothing.
    ASSERT_TRUE(node->HasAutoDirection);
    const eng::Camera* camera = eng::Camera::Main(world);

    // Beside the lane the tap reaches the ground, which is no marker.
    const glm::vec3 beside = camera->WorldToScreenPoint(fork->Position() + glm::vec3(-8, 0, 0));
    Click({beside.x, beside.y});
    // The control case: a click 8 units to the side must leave the flag alone, so the later change
    // can be put down to the marker.
    EXPECT_TRUE(node->HasAutoDirection);

    // Aims one unit along z from the position of the marker's up object. Click takes only x and y,
    // so the projected depth is dropped.
    const glm::vec3 arrow = camera->WorldToScreenPoint(marker->up->Position() + glm::vec3(0, 0, 1));
    Click({arrow.x, arrow.y});
    EXPECT_FALSE(node->HasAutoDirection) << "the tap switched the fork to its first branch";
}

}  // namespace
