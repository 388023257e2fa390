/*
 * Checks how the camera is sized, zoomed, confined and moved, and how raw mouse and touch input
 * becomes taps, drags and zoom steps. The controller tests use a small world with a display, a
 * camera and a follow target. The input tests run inside a battle, because taps and zoom count
 * only while it is running: they feed input, step a frame and read the totals that the event
 * listeners gather. The last test drives a camera target by itself, with a held move action and
 * with scripted moves.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <iomanip>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/Camera/CameraTargetController.h"
#include "game/Scripts/Game/Camera/DragDetectorLegacy.h"
#include "game/Scripts/Game/Camera/ZoomDetectorLegacy.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "tests/game/sides/SidesFixture.h"
#include "tests/support/Frames.h"

namespace {

namespace core = selvane::keldwyn::core;

// A camera looking straight down from 50 units up, with its controller and a follow target.
struct CameraRig {
    // The display is provided before the camera exists, because the controller derives its base
    // size from the screen shape. The batch closes with the constructor, and tests read the size
    // right after it, without stepping a frame.
    explicit CameraRig(int width = 1920, int height = 1080) {
        auto display = std::make_unique<eng::Display>();
        display->width = width;
        display->height = height;
        world.Provide(std::move(display));
        eng::TweenManager::Install(world);
        eng::World::Batch batch(world);
        target = &world.Create("CameraTarget");
        eng::Object& object = world.Create("Camera");
        object.SetTag("MainCamera");
        camera = &object.Add<eng::Camera>();
        camera->followTarget = target;
        camera->followOffset = {0, 50, -50};
        camera->hasFollowOffset = true;
        controller = &object.Add<core::CameraController>();
    }
    // Splits the time into frames of 0.02 s by default, so animations pass through values in
    // between instead of jumping to their end.
    void Step(float seconds, float frame = 0.02f) { test_support::StepSeconds(world, seconds, frame); }

    eng::World world;
    eng::Object* target = nullptr;
    eng::Camera* camera = nullptr;
    core::CameraController* controller = nullptr;
};

TEST(CameraController, BaseSizeFollowsTheScreenShape) {
    struct Case {
        int width, height;
        float base;
    };
    // 30 units across a 16:9 phone; 1.5 times that across a 4:3 tablet.
    for (const Case c : {Case{1920, 1080, 30.0f / (1920.0f / 1080) * 0.5f},
                         Case{2048, 1536, 45.0f / (2048.0f / 1536) * 0.5f}}) {
        CameraRig rig(c.width, c.height);
        EXPECT_NEAR(rig.controller->BaseOrthoSize(), c.base, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(rig.camera->orthographicSize, c.base, 1e-4f);
        EXPECT_FLOAT_EQ(rig.camera->followOffset.z, -50) << "the desired size leaves the offset alone";
    }
    EXPECT_NEAR(CameraRig(1920, 1080).controller->BaseOrthoSize(), 8.4375f, 1e-4f);
    // Fewer pixels than the tablet above but the same 4:3 shape, so the same size: 45 / 1.3333 =
    // 33.75, half of it 16.875.
    EXPECT_NEAR(CameraRig(1024, 768).controller->BaseOrthoSize(), 16.875f, 1e-4f);
}

TEST(CameraController, ZoomAnimatesSizeAndOffsetOverGameTime) {
    CameraRig rig;
    const float base = rig.controller->BaseOrthoSize();
    // The size is the base divided by the zoom, so 0.8 widens the view to 1 / 0.8 = 1.25 times the
    // base. After 0.04 s of the 0.1 s it must lie strictly between the two.
    rig.controller->SetZoomCamera(0.8f, 0.1f);
    rig.Step(0.04f);
    EXPECT_GT(rig.camera->orthographicSize, base);
    EXPECT_LT(rig.camera->orthographicSize, 1.25f * base);
    rig.Step(0.1f);
    EXPECT_NEAR(rig.camera->orthographicSize, 1.25f * base, 1e-4f);
    EXPECT_NEAR(rig.camera->followOffset.z, 0.75f * -50, 1e-3f);

    // The stepped half second holds no game time, so the way back to zoom 1 does not begin to
    // show.
    rig.world.SetTimeScale(0);
    rig.controller->SetZoomCamera(1, 0.1f);
    rig.Step(0.5f);
    EXPECT_NEAR(rig.camera->orthographicSize, 1.25f * base, 1e-4f) << "a pause holds the animation";
}

TEST(CameraController, ZoomDeltasNeverShrinkTheLensToNothing) {
    CameraRig rig;
    // A delta is added to the size itself, so this one would make it negative without the lower
    // limit.
    rig.controller->DeltaZoomCamera(-1000);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, core::CameraController::MinimumLensSize);
    rig.controller->SetZoomCamera(1e6f, 0);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, core::CameraController::MinimumLensSize);
    // Starts from the limited size, not from the value that was asked for. Otherwise a player
    // would first have to zoom back through the excess before anything moved.
    rig.controller->DeltaZoomCamera(2);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, core::CameraController::MinimumLensSize + 2);
}

TEST(CameraController, ConfinerKeepsTheTargetInside) {
    struct Case {
        glm::vec3 confinerScale, start, expected;
    };
    // Scale (4, 1, 3) on 16:9 at base size 8.4375: x within +-5, z within +-6.5625; a confiner
    // narrower than the view pins the target to its centre on that axis.
    const Case cases[] = {
        {{4, 1, 3}, {100, 2, -100}, {5, 2, -6.5625f}},
        {{4, 1, 3}, {-3, 0, 4}, {-3, 0, 4}},
        {{1, 1, 3}, {7, 0, 1}, {10, 0, 1}},
    };
    for (const Case& c : cases) {
        CameraRig rig;
        eng::Object& confiner = rig.world.Create("Confiner");
        // The narrow confiner is moved off the origin, so being pinned to its centre can be told
        // apart from being pinned to zero.
        confiner.SetPosition({c.confinerScale.x == 1 ? 10.0f : 0.0f, 0, 0});
        confiner.SetLocalScale(c.confinerScale);
        rig.controller->SetConfiner(&confiner);
        rig.target->SetPosition(c.start);
        // The target was placed directly, past the controller, and is brought back inside during
        // the step.
        rig.world.Step(0.02f);
        const glm::vec3 p = rig.target->Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
    }
}

TEST(CameraController, GoToMovesTheTargetAndLocksManualMoves) {
    CameraRig rig;
    rig.world.Step(0.02f);
    int completed = 0;
    rig.controller->GoTo({0, 0, 0.5f}, 1, 0, [&] { ++completed; });
    // Checked before any frame is stepped: the callback has run by the time GoTo returns.
    EXPECT_EQ(completed, 1) << "no duration: placed and done at once";
    EXPECT_EQ(rig.target->Position(), glm::vec3(0, 0, 0.5f));

    rig.controller->GoTo({40, 0, 20}, 1, 0.5f, [&] { ++completed; });
    EXPECT_FALSE(rig.controller->ManualMoveEnabled);
    // Halfway through the move. The wide bounds leave room for easing but rule out a target that
    // has not left or has already arrived.
    rig.Step(0.25f);
    EXPECT_GT(rig.target->Position().x, 5);
    EXPECT_LT(rig.target->Position().x, 35);
    // Brings the total to 0.55 s, just past the duration, so the callback has run once more and
    // manual moves are allowed again.
    rig.Step(0.3f);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(rig.controller->ManualMoveEnabled);
    EXPECT_NEAR(rig.target->Position().x, 40, 1e-3f);
}

// Input on a battle that is running: a camera straight above the origin where one pixel is 1/64
// of a world unit (base size 8.4375 over 1080 pixels).
class TouchInput : public sides_test::Battle {
protected:
    // Physics, tweens and input are installed before the objects that depend on them. The
    // listeners add up the world distance dragged, the taps and the zoom steps, and the battle is
    // set running at the end.
    void SetUp() override {
        eng::InstallPhysics(world);
        eng::TweenManager::Install(world);
        input = &eng::Input::Install(world);
        {
            eng::World::Batch batch(world);
            eng::Object& cam = world.Create("Camera");
            cam.SetTag("MainCamera");
            cam.SetPosition({0, 50, 0});
            // A quarter turn about x takes the forward axis +z to -y, so the camera faces the
            // ground.
            cam.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
            lens = &cam.Add<eng::Camera>();
            lens->orthographicSize = 8.4375f;
            // The detector steps before the tap handler: the order in which a reset by a new press
            // would otherwise reach the handler in the same frame.
            drag = &world.Create("DragDetector").Add<core::DragDetectorLegacy>();
            drag->OnDragDeltaEvent.Add([this](glm::vec3 d) { moved += d; });
            box = &world.Create("Tappable");
            // Reaches 4 units, or 256 pixels, from the centre on either side. The distances used
            // by the tests are chosen against this edge.
            box->Add<eng::BoxCollider>().size = {8, 1, 8};
            clicks = &box->Add<core::ClickHandler>();
            clicks->OnClickAction.Add([this] { ++taps; });
            zoom = &world.Create("ZoomDetector").Add<core::ZoomDetectorLegacy>();
            zoom->hasZoom = true;
            zoom->OnDragDeltaEvent.Add([this](float d) { zoomed += d; });
        }
        AddSpawner(sides_test::Team::Human);
        KeepOrcsAlive();
        ToRunning();
    }
    static constexpr glm::vec2 kCentre{960, 540};

    void Frame() { world.Step(sides_test::kFrame); }
    // Press and release are fed before the one frame, so the handler meets both in the same step.
    void Tap(glm::vec2 at) {
        input->FeedMousePosition(at);
        input->FeedMouseButton(eng::MouseButton::Left, true);
        input->FeedMouseButton(eng::MouseButton::Left, false);
        Frame();
    }
    // A mouse drag from the centre in equal steps, released at its end.
    void Drag(glm::vec2 pixels, int steps = 4) {
        // The press gets a frame of its own to fix the starting point. The button is released
        // without further movement, so the path is complete before the release is seen.
        input->FeedMousePosition(kCentre);
        input->FeedMouseButton(eng::MouseButton::Left, true);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            input->FeedMousePosition(kCentre + pixels * (static_cast<float>(i) / steps));
            Frame();
        }
        input->FeedMouseButton(eng::MouseButton::Left, false);
        Frame();
    }

    eng::Input* input = nullptr;
    eng::Camera* lens = nullptr;
    eng::Object* box = nullptr;
    core::ClickHandler* clicks = nullptr;
    core::DragDetectorLegacy* drag = nullptr;
    core::ZoomDetectorLegacy* zoom = nullptr;
    // These totals keep growing through a test, so one that compares several cases sets them back
    // itself.
    int taps = 0;
    glm::vec3 moved{0};
    float zoomed = 0;
};

TEST_F(TouchInput, ATapReachesTheObjectUnderIt) {
    Tap(kCentre);
    EXPECT_EQ(taps, 1);
    // 500 pixels are about 7.8 units, well beyond the edge of the box at 4.
    Tap(kCentre + glm::vec2(500, 0));
    EXPECT_EQ(taps, 1) << "a release over empty ground reaches nobody";
    // The box stays on the layer it was created with, so a mask for layer 5 alone leaves it out.
    clicks->layerMask = eng::LayerMask::Of(5);
    Tap(kCentre);
    EXPECT_EQ(taps, 1) << "outside the handler's mask";
}

TEST_F(TouchInput, APathOfThreeUnitsIsATapAndLongerIsADrag) {
    struct Case {
        float worldLength;
        bool dragging;
        int taps;
    };
    // 64 pixels per world unit; the box reaches 4 units from the centre, so both releases are over it.
    for (const Case c : {Case{3.0f, false, 1}, Case{3.01f, true, 0}}) {
        taps = 0;
        moved = glm::vec3(0);
        Drag({c.worldLength * 64, 0});
        EXPECT_EQ(core::DragDetectorLegacy::IsDragging, c.dragging)
            << c.worldLength << " measured " << std::setprecision(9) << drag->DraggingValue();
        EXPECT_NEAR(drag->DraggingValue(), c.worldLength, 1e-3f);
        EXPECT_NEAR(moved.x, c.worldLength, 1e-3f) << "ground delta along +x";
        EXPECT_EQ(taps, c.taps) << "the release lands on the box: a tap only after the short path";
        // IsDragging is static and outlives the release for a moment, so it needs time to clear
        // before the next case.
        Seconds(0.5f);
    }
}

TEST_F(TouchInput, ATapRightAfterADragIsIgnored) {
    // 320 pixels are 5 units: over the limit of 3, and released beyond the edge of the box, so the
    // drag's own release cannot count as a tap.
    Drag({320, 0});
    ASSERT_TRUE(core::DragDetectorLegacy::IsDragging);
    Seconds(0.1f);
    Tap(kCentre);
    EXPECT_EQ(taps, 0) << "within 0.15 s of the release";
    Seconds(0.2f);
    EXPECT_FALSE(core::DragDetectorLegacy::IsDragging);
    Tap(kCentre);
    EXPECT_EQ(taps, 1);

    Drag({320, 0});
    // A full second is far more than the 0.15 s wait, but with the time scale at 0 none of it
    // counts.
    world.SetTimeScale(0);
    Seconds(1);
    EXPECT_TRUE(core::DragDetectorLegacy::IsDragging) << "the reset wait runs in game time";
}

TEST_F(TouchInput, AHandlerShownByATapWaitsForTheNextOne) {
    // Set before the object is switched off and on, so it is in force when the handler becomes
    // active again.
    clicks->emptyInputRequiredForActivation = true;
    box->SetActive(false);
    box->SetActive(true);
    Tap(kCentre);
    EXPECT_EQ(taps, 0);
    // A frame without any press is what the handler waits for. The same tap is accepted after it.
    Frame();
    Tap(kCentre);
    EXPECT_EQ(taps, 1);
}

TEST_F(TouchInput, PinchAndWheelZoomOnlyWhileRunning) {
    input->FeedMousePosition(kCentre);
    input->FeedScroll({0, 1});
    Frame();
    // One notch of the wheel gives -5, and a negative step zooms in.
    EXPECT_FLOAT_EQ(zoomed, -5);

    // Two fingers 100 pixels further apart, away from the box: the size falls by 1.
    zoomed = 0;
    input->FeedTouch(0, eng::TouchPhase::Began, {900, 100});
    input->FeedTouch(1, eng::TouchPhase::Began, {1000, 100});
    Frame();
    // The gap grows from 100 to 200 pixels, and 100 pixels more give -1, so a pixel is worth 0.01.
    input->FeedTouch(0, eng::TouchPhase::Moved, {850, 100});
    input->FeedTouch(1, eng::TouchPhase::Moved, {1050, 100});
    Frame();
    EXPECT_NEAR(zoomed, -1, 1e-4f);
    // Lifting both fingers and stepping twice ends this pinch, so nothing of it is left for the
    // part after the surrender.
    input->FeedTouch(0, eng::TouchPhase::Ended, {850, 100});
    input->FeedTouch(1, eng::TouchPhase::Ended, {1050, 100});
    Frame();
    Frame();

    manager->Surrender();
    Frame();
    ASSERT_EQ(manager->CurrentState(), sides_test::EState::Defeat);
    zoomed = 0;
    // While running, three notches would give -15, and the spread below from 100 to 300 pixels
    // another -2, so a total of 0 shows that both are ignored.
    input->FeedScroll({0, 3});
    Frame();
    input->FeedTouch(2, eng::TouchPhase::Began, {900, 540});
    input->FeedTouch(3, eng::TouchPhase::Began, {1000, 540});
    Frame();
    input->FeedTouch(2, eng::TouchPhase::Moved, {800, 540});
    input->FeedTouch(3, eng::TouchPhase::Moved, {1100, 540});
    Frame();
    EXPECT_EQ(zoomed, 0) << "after the match has ended";
    Tap(kCentre);
    EXPECT_EQ(taps, 0) << "no taps outside Running either";
}

}  // namespace

namespace {

TEST(CameraTargetController, MovesByActionAndScriptedMoves) {
    eng::World world;
    eng::TweenManager::Install(world);
    auto& target = world.Create("Target").Add<selvane::keldwyn::core::CameraTargetController>();
    world.Step(0.02f);
    // The action is held: one call keeps the target moving until a zero direction arrives. Five
    // frames of 0.1 s at 5 units a second make 2.5 units.
    target.OnMove({1, 0});
    test_support::StepFrames(world, 5, 0.1f);
    EXPECT_NEAR(target.Owner().Position().x, 2.5f, 1e-3f) << "5 units a second";
    target.OnMove({0, 0});

    int done = 0;
    // The goal is 1 unit away and the offset is 2, so the duration of 1 s is skipped and the
    // callback runs within the call.
    target.MoveTo({2.5f, 0, 1}, 1, eng::Ease::Linear, 2, [&] { ++done; });
    EXPECT_EQ(done, 1) << "within the offset: placed at once";
    EXPECT_EQ(target.Owner().Position(), glm::vec3(2.5f, 0, 1));

    target.OnMove({1, 0});
    // Now 10 units away, so the move is animated while the action is still held. The 0.6 s stepped
    // outlast it by 0.1 s, which at 5 units a second allows at most 0.5 units sideways. Without
    // the wait it would be 3.
    target.MoveTo({2.5f, 0, 11}, 0.5f, eng::Ease::Linear, 2, [&] { ++done; });
    test_support::StepFrames(world, 30, 0.02f);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(target.Owner().Position().z, 11, 1e-3f);
    EXPECT_LT(target.Owner().Position().x, 2.5f + 0.5f) << "the move action waits for the scripted move";
}

}  // namespace
