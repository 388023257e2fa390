/*
 * Feeds mouse and touch input into a small UI world and checks which elements are hit, clicked,
 * entered and dragged. Each test builds its own fixture and lays out overlapping boxes. It then
 * either asks HitTest about a point directly, or sends input, steps the world and reads the
 * clicks, the log or the pointer's state. Coordinates are screen pixels with y running upward, so
 * the expected lists and rectangles can be worked out by hand from the boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Widgets.h"

namespace {

using eng::ui::Button;
using eng::ui::InputGroup;

TEST(Pointer, ClickNeedsPressAndReleaseOnTheSameInteractableElement) {
    struct Case {
        const char* name;
        glm::vec2 press, release;
        bool panelInteractable;
        bool buttonIgnoresParents;
        int clicks;
    };
    // The button covers 100 to 200 on both axes, so 110 and 150 are on it, while 500 is on the
    // panel alone.
    const Case cases[] = {
        {"same element", {110, 110}, {150, 150}, true, false, 1},
        {"released elsewhere", {110, 110}, {500, 500}, true, false, 0},
        {"pressed elsewhere", {500, 500}, {110, 110}, true, false, 0},
        {"panel not interactable", {110, 110}, {110, 110}, false, false, 0},
        {"button ignores the panel", {110, 110}, {110, 110}, false, true, 1},
    };
    for (const Case& c : cases) {
        UiFixture f;
        auto& panel = f.Box(f.canvas, "panel", {0, 0}, {1000, 1000});
        panel.Add<InputGroup>().interactable = c.panelInteractable;
        auto& buttonObj = f.Box(panel, "button", {100, 100}, {100, 100});
        auto& button = buttonObj.Add<Button>();
        // A group of its own cuts the button off from the panel's group, which is why the last
        // case clicks although the panel is not interactable.
        if (c.buttonIgnoresParents) buttonObj.Add<InputGroup>().ignoreParentGroups = true;
        int clicks = 0;
        button.onClick.Add([&] { ++clicks; });
        f.Press(c.press);
        f.Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

// The higher canvas comes first, and within a canvas a child comes before its parent. The point
// (100, 100) lies in all five boxes, so the two missing from the list are missing only because
// they opt out.
TEST(Pointer, HitTestListsEveryElementTopFirst) {
    UiFixture f;
    auto& back = f.Box(f.canvas, "back", {0, 0}, {400, 400});
    auto& front = f.Box(back, "front", {50, 50}, {100, 100});
    auto& overlay = f.MakeCanvas("Overlay", 100);
    auto& popup = f.Box(overlay, "popup", {80, 80}, {100, 100});
    auto& ghost = f.Box(popup, "ghost", {0, 0}, {50, 50});
    ghost.Add<InputGroup>().blocksRaycasts = false;
    auto& label = f.Box(popup, "label", {0, 0}, {50, 50});
    // The ghost opts out through a group, the label through a flag on its own image. Neither may
    // hide the popup beneath it.
    label.Get<eng::ui::Image>()->raycastTarget = false;

    std::vector<std::string> names;
    for (const auto& hit : f.events.HitTest({100, 100}))
        names.push_back(hit.object->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"popup", "front", "back"}));
    EXPECT_TRUE(f.events.HitTest({1500, 900}).empty());

    // IsPointerOverUI speaks of the pointer rather than of a given point, so the mouse has to be
    // moved and a frame stepped before asking.
    f.MoveTo({100, 100});
    EXPECT_TRUE(f.events.IsPointerOverUI());
    f.MoveTo({1500, 900});
    EXPECT_FALSE(f.events.IsPointerOverUI());

    // No step follows: the very next hit test must already leave the inactive popup out.
    popup.SetActive(false);
    EXPECT_EQ(f.events.HitTest({100, 100}).front().object, &front);
}

TEST(Pointer, ANestedCanvasThatOverridesTheSortingDrawsAndTakesHitsByItsOwnOrder) {
    UiFixture f;
    // In tree order: the lifted box, then a cover over it; an overlay canvas between the two orders.
    auto& lifted = f.Box(f.canvas, "lifted", {0, 0}, {200, 200});
    auto& child = f.Box(lifted, "child", {20, 20}, {50, 50});
    f.Box(f.canvas, "cover", {0, 0}, {400, 400});
    auto& overlay = f.MakeCanvas("Overlay", 50);
    f.Box(overlay, "popup", {150, 150}, {100, 100});
    const auto names = [&](glm::vec2 at) {
        std::vector<std::string> list;
        for (const auto& hit : f.events.HitTest(at))
            list.push_back(hit.object->Name());
        return list;
    };
    // All three boxes contain (30, 30). The cover was created after the lifted box, so it lies
    // over that box and its child alike.
    EXPECT_EQ(names({30, 30}), (std::vector<std::string>{"cover", "child", "lifted"}));

    auto& own = lifted.Add<eng::ui::Canvas>();
    own.overrideSorting = true;
    // 100 ranks the lifted box and its child above the overlay's 50, while the cover stays with
    // the main canvas at 0. At (160, 160), outside the child, that gives lifted, popup, cover.
    own.sortingOrder = 100;
    EXPECT_EQ(names({30, 30}), (std::vector<std::string>{"child", "lifted", "cover"}));
    EXPECT_EQ(names({160, 160}), (std::vector<std::string>{"lifted", "popup", "cover"}));
    // Placed as before: the child keeps its place inside the lifted box.
    EXPECT_EQ(child.Get<eng::ui::RectTransform>()->ScreenRect(), (eng::ui::Rect{20, 20, 50, 50}));

    own.sortingOrder = 10;  // under the overlay, still over its own tree
    EXPECT_EQ(names({160, 160}), (std::vector<std::string>{"popup", "lifted", "cover"}));
    // The nested canvas stays on the box, but its order of 10 no longer counts and the tree order
    // is back.
    own.overrideSorting = false;
    EXPECT_EQ(names({30, 30}), (std::vector<std::string>{"cover", "child", "lifted"}));
}

TEST(Pointer, ScaleToFitMapsTheReferenceResolution) {
    UiFixture f;
    f.events.SetScreenSize({960, 540});
    auto& scaler = f.canvas.Add<eng::ui::CanvasScaler>();
    scaler.uiScaleMode = eng::ui::ScaleMode::ScaleWithScreenSize;
    auto& corner = f.Box(f.canvas, "corner", {0, 0}, {200, 100});
    auto& rt = *corner.Get<eng::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(1.0f);  // top-right corner of the canvas
    // The scale is 0.5 here, so the 200 x 100 box takes 100 x 50 pixels and starts at (960 - 100,
    // 540 - 50). On the 1920 wide screen below the scale is 1, giving (1920 - 200, 1920 - 100).
    EXPECT_EQ(rt.ScreenRect(), (eng::ui::Rect{860, 490, 100, 50}));
    f.events.SetScreenSize({1920, 1920});  // a tall screen: the width decides
    EXPECT_EQ(rt.ScreenRect(), (eng::ui::Rect{1720, 1820, 200, 100}));
}

// Turns each event it receives into a line such as "a:enter". Recorders on several elements can
// share one log, which then also shows the order of events between elements.
struct Recorder : eng::Component,
                  eng::ui::IPointerEnterHandler,
                  eng::ui::IPointerExitHandler,
                  eng::ui::IPointerDownHandler,
                  eng::ui::IPointerUpHandler,
                  eng::ui::IBeginDragHandler,
                  eng::ui::IDragHandler,
                  eng::ui::IEndDragHandler {
    // Not owned; it must be set before the first event arrives, because Add writes through it.
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) { log->push_back(Owner().Name() + ":" + what); }
    void OnPointerEnter(eng::ui::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(eng::ui::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(eng::ui::PointerEventData&) override { Add("down"); }
    void OnPointerUp(eng::ui::PointerEventData&) override { Add("up"); }
    void OnBeginDrag(eng::ui::PointerEventData&) override { Add("begin"); }
    void OnDrag(eng::ui::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(eng::ui::PointerEventData&) override { Add("end"); }
};

TEST(Pointer, EnterExitAndDragReachTheRightElements) {
    UiFixture f;
    std::vector<std::string> log;
    auto& a = f.Box(f.canvas, "a", {0, 0}, {100, 100});
    auto& b = f.Box(f.canvas, "b", {200, 0}, {100, 100});
    a.Add<Recorder>().log = &log;
    b.Add<Recorder>().log = &log;
    f.MoveTo({50, 50});
    f.Press({50, 50});
    f.MoveTo({55, 50});  // under the drag threshold
    f.MoveTo({250, 50});
    f.MoveTo({260, 50});
    f.Release({260, 50});
    // The pressed element keeps the drag: b is entered, but the drag and the release go to a. The
    // drag begins in the step that crosses the threshold, after the exit and enter of that step,
    // and up comes before end.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:begin", "a:drag",
                                             "a:drag", "a:up", "a:end"}));
}

TEST(Pointer, TouchesArePointersOfTheirOwn) {
    UiFixture f;
    auto& button = f.Box(f.canvas, "button", {0, 0}, {100, 100}).Add<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    f.input.FeedTouch(1, eng::TouchPhase::Began, {50, 50});
    f.input.FeedTouch(2, eng::TouchPhase::Began, {500, 500});
    f.world.Step(0.016f);
    EXPECT_TRUE(f.events.IsPointerOverUI(1));
    EXPECT_FALSE(f.events.IsPointerOverUI(2));
    f.input.FeedTouch(2, eng::TouchPhase::Ended, {500, 500});
    // Touch 1 has moved 10 pixels on each axis but lifts on the button it began on, so it clicks.
    // Touch 2 ends in the same step and must not disturb that.
    f.input.FeedTouch(1, eng::TouchPhase::Ended, {60, 60});
    f.world.Step(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.events.IsPointerOverUI()) << "the lifting frame still counts";
    f.world.Step(0.016f);
    EXPECT_FALSE(f.events.IsPointerOverUI());
}

}  // namespace
