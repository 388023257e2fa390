/*
 * Checks that the Feed calls queue input events and that the start of a frame turns them into
 * readable state. With Input installed in a world, Step begins the frame; a bare Input is advanced
 * by calling BeginFrame. Button edges, deltas and scroll describe a single frame, while held
 * buttons and live touches carry over to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

TEST(Input, PressedAndReleasedLastExactlyOneFrame) {
    eng::World world;
    auto& input = eng::Input::Install(world);
    using eng::MouseButton;
    input.FeedMouseButton(MouseButton::Left, true);
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left)) << "fed events wait for the next frame";
    world.Step(0.016f);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    world.Step(0.016f);
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    input.FeedMouseButton(MouseButton::Left, false);
    world.Step(0.016f);
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    world.Step(0.016f);
    EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));

    // A click shorter than a frame still shows both edges.
    input.FeedMouseButton(MouseButton::Right, true);
    // Fed before any frame has begun: both edges are reported together, and the held state follows
    // the last event, the release.
    input.FeedMouseButton(MouseButton::Right, false);
    world.Step(0.016f);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
}

TEST(Input, PositionScrollAndMoveAction) {
    eng::Input input;
    input.FeedMousePosition({10, 20});
    input.FeedScroll({0, 1});
    // Scroll events within one frame add up: 1 + 2 = 3. The next frame starts again from zero.
    input.FeedScroll({0, 2});
    input.FeedKey(eng::Key::Right, true);
    input.FeedKey(eng::Key::W, true);
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 3));
    // Right and W together give (1, 1), which is scaled to length 1: 1 / sqrt(2) is about 0.7071
    // on each axis, so diagonals are no faster.
    EXPECT_NEAR(input.Move().x, 0.7071f, 1e-4);
    EXPECT_NEAR(input.Move().y, 0.7071f, 1e-4);
    input.FeedMousePosition({15, 20});
    // Right is still held, so Left cancels it on the x axis and only W's (0, 1) remains.
    input.FeedKey(eng::Key::Left, true);
    input.BeginFrame();
    EXPECT_EQ(input.MouseDelta(), glm::vec2(5, 0));
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 0));
    EXPECT_EQ(input.Move(), glm::vec2(0, 1));
}

TEST(Input, TouchPhasesAcrossFrames) {
    using eng::TouchPhase;
    eng::Input input;
    input.FeedTouch(3, TouchPhase::Began, {1, 1});
    input.FeedTouch(4, TouchPhase::Began, {50, 50});
    // The end is held back by one frame, so a reader sees Began first and Ended in the frame
    // after, although nothing more is fed for this finger.
    input.FeedTouch(4, TouchPhase::Ended, {50, 50});  // a tap inside one frame
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Began);
    input.FeedTouch(3, TouchPhase::Moved, {4, 5});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    // Measured from the last position: (4, 5) - (1, 1) = (3, 4).
    EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(3, 4));
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Ended);
    input.BeginFrame();
    // An ended touch is listed for one frame and then dropped. Finger 3 had no event this frame,
    // so it stays as Stationary with no delta.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(0, 0));
    input.FeedTouch(3, TouchPhase::Canceled, {4, 5});
    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Canceled);
    // Canceled behaves like Ended: visible for one frame, then removed.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
