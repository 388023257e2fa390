/*
 * Drives a horizontal scroll view with simulated pointer input and checks where its content comes
 * to rest. SnapView builds a small world of canvas, view, content and slots, and its helpers feed
 * the mouse and then step one frame, so a gesture is a series of frames. The tests either drag and
 * release or call SnapTo directly, then read the content's x or the normalised position. Slot i
 * fills the view when the content's x is -400 * i, and the expected numbers follow from that.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/Utils/ScrollRectTools.h"

namespace selvane::keldwyn::ui {
namespace {

using eng::ui::RectTransform;

// A 400 x 200 horizontal view centred at (700, 500) on a content of five 400-wide slots.
struct SnapView {
    explicit SnapView(bool snap = true) {
        eng::TweenManager::Install(world);
        // The batch stays open until the constructor ends, so links such as content and useSnap
        // are filled in before it closes.
        eng::World::Batch batch(world);
        eng::Object& canvas = world.Create("Canvas");
        canvas.Add<RectTransform>();
        canvas.Add<eng::ui::Canvas>();
        eng::Object& view = Box(canvas, "View", {700, 500}, {400, 200}, {0.5f, 0.5f});
        scroll = &view.Add<eng::ui::ScrollRect>();
        scroll->vertical = false;
        eng::Object& content = Box(view, "Content", {0, 0}, {2000, 200}, {0, 0});
        scroll->content = content.Get<RectTransform>();
        // Centres fall at 200, 600, 1000, 1400 and 1800, so slot i covers 400 * i to 400 * i + 400
        // of the content, whose own origin is its lower left corner.
        for (int i = 0; i < 5; ++i)
            slots.push_back(
                Box(content, "Slot" + std::to_string(i), {200 + 400 * i, 100}, {400, 200}, {0.5f, 0.5f})
                    .Get<RectTransform>());
        tools = &view.Add<ScrollRectTools>();
        tools->useSnap = snap;
    }
    eng::Object& Box(eng::Object& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                     glm::vec2 pivot) {
        eng::Object& o = world.Create(name, &parent);
        auto& rect = o.Add<RectTransform>();
        // Both anchors sit on the parent's lower left corner, which makes the position an offset
        // from that corner and sizeDelta the plain size.
        rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
        rect.pivot = pivot;
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        o.Add<eng::ui::Image>();
        return o;
    }
    void Frame() { world.Step(0.016f); }
    void Pointer(glm::vec2 at, bool down) {
        input.FeedMousePosition(at);
        input.FeedMouseButton(eng::MouseButton::Left, down);
        Frame();
    }
    void MoveTo(glm::vec2 at) {
        input.FeedMousePosition(at);
        Frame();
    }
    float ContentX() const { return scroll->content->anchoredPosition.x; }

    // Declaration order matters here: events and input are initialised from world, and all three
    // must exist before the constructor body runs.
    eng::World world;
    eng::ui::EventSystem& events = eng::ui::EventSystem::Install(world);
    eng::Input& input = *world.Find<eng::Input>();
    eng::ui::ScrollRect* scroll = nullptr;
    ScrollRectTools* tools = nullptr;
    std::vector<RectTransform*> slots;
};

TEST(ScrollSnap, ReleaseSnapsToTheNearestSlotOrFlicksToTheNext) {
    struct Case {
        const char* name;
        float releaseX;  // pressed at x = 800
        float holdSeconds;
        float contentX;  // where the content settles: -400 per slot
    };
    // The first two cases travel the same 150 units, less than half a slot, so the nearest slot is
    // still slot 0. Only the quick one counts as a flick and goes on to -400. The third travels 90
    // and falls back, and the last has no slot to its left to go to.
    for (const Case& c : {Case{"quick swipe left", 650, 0, -400}, Case{"slow drag", 650, 0.2f, 0},
                          Case{"short swipe", 710, 0, 0}, Case{"swipe right on the first slot", 950, 0, 0}}) {
        SnapView v;
        v.Frame();
        v.Pointer({800, 500}, true);
        v.MoveTo({800 + (c.releaseX - 800) / 3, 500});
        v.MoveTo({800 + (c.releaseX - 800) * 2 / 3, 500});
        // The pointer first reaches the release point and then rests there for 13 frames, about
        // 0.21 s, so the release comes from a standing pointer.
        if (c.holdSeconds > 0) {
            v.MoveTo({c.releaseX, 500});
            for (float t = 0; t < c.holdSeconds; t += 0.016f)
                v.Frame();
        }
        v.Pointer({c.releaseX, 500}, false);
        EXPECT_TRUE(v.tools->IsSnapping()) << c.name;
        v.Frame();
        EXPECT_FALSE(v.scroll->Enabled()) << c.name << ": no drags while snapping";
        for (int i = 0; i < 20; ++i)
            v.Frame();
        EXPECT_NEAR(v.ContentX(), c.contentX, 0.01f) << c.name;
        EXPECT_TRUE(v.scroll->Enabled()) << c.name;
    }
}

TEST(ScrollSnap, FlickOnTheLastSlotStaysAndTheNearestChildIsReported) {
    SnapView v;
    std::vector<RectTransform*> reported;
    v.tools->OnNearestChildChanged.Add([&](RectTransform* r) { reported.push_back(r); });
    v.Frame();
    // A duration of 0 places the content within the call, so the next check needs no frame: 4 *
    // -400 = -1600.
    v.tools->SnapTo(*v.slots[4], eng::Ease::OutSine, 0);
    EXPECT_FLOAT_EQ(v.ContentX(), -1600);
    v.Frame();
    v.Pointer({800, 500}, true);
    v.MoveTo({750, 500});
    v.MoveTo({700, 500});
    v.Pointer({650, 500}, false);
    for (int i = 0; i < 20; ++i)
        v.Frame();
    EXPECT_NEAR(v.ContentX(), -1600, 0.01f);
    // Slot 0 is nearest at the start and slot 4 after the jump. Slots 1 to 3 are passed without a
    // report because the jump is instant, and the flick adds nothing because it ends on the same
    // slot.
    EXPECT_EQ(reported, (std::vector<RectTransform*>{v.slots[0], v.slots[4]}));
}

TEST(ScrollSnap, ElasticViewSnapsThroughItsNormalisedPosition) {
    SnapView v(false);
    v.Frame();
    v.tools->SnapTo(*v.slots[2], eng::Ease::OutSine, 0);
    // The scrollable range is 2000 - 400 = 1600, so slot 2 at 800 gives 0.5 and slot 4 at 1600
    // gives 1.
    EXPECT_FLOAT_EQ(v.scroll->HorizontalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(v.ContentX(), -800);
    v.tools->SnapTo(*v.slots[4], eng::Ease::OutSine, 0.5f);
    for (int i = 0; i < 40; ++i)
        v.Frame();
    EXPECT_NEAR(v.scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4);

    // A content no wider than its viewport keeps its horizontal position.
    v.scroll->content->sizeDelta = {400, 200};
    // Both values are read after the resize, so the exact comparisons below measure the effect of
    // SnapTo alone.
    const float before = v.scroll->HorizontalNormalizedPosition();
    const float contentBefore = v.ContentX();
    v.tools->SnapTo(*v.slots[1], eng::Ease::OutSine, 0);
    EXPECT_EQ(v.scroll->HorizontalNormalizedPosition(), before);
    EXPECT_EQ(v.ContentX(), contentBefore);
}

TEST(ScrollSnap, VisibilityExcludesAnElementStartingOnTheViewportsRightEdge) {
    SnapView v(false);
    v.Frame();
    auto* view = v.scroll->Owner().Get<RectTransform>();
    EXPECT_TRUE(ScrollRectTools::IsVisibleInScrollView(*view, *v.scroll->content, *v.slots[0]));
    EXPECT_FALSE(ScrollRectTools::IsVisibleInScrollView(*view, *v.scroll->content, *v.slots[1]))
        << "its left edge lies exactly on the right edge";
    // One unit to the left puts slot 1's left edge at 899 against the view's right edge at 900,
    // and that overlap is enough to count as visible.
    v.scroll->content->anchoredPosition.x = -1;
    EXPECT_TRUE(v.tools->HasElementInViewport(*v.slots[1]));
}

}  // namespace
}  // namespace selvane::keldwyn::ui
