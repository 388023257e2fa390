/*
 * Checks layout groups, size fitters and the image, slider, toggle and scroll widgets against
 * rectangles worked out by hand. The layout tests either force a rebuild of one tree or step the
 * world, which settles layouts as part of the frame. The widget tests set properties and read the
 * result directly, or drive the widget with the fixture's mouse. Children usually start with a
 * placeholder size, so a correct final size shows that the layout has set it.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace {

using eng::ui::Rect;
using eng::ui::RectTransform;

// The object must have a RectTransform.
Rect ScreenRectOf(eng::Object& o) {
    return o.Get<RectTransform>()->ScreenRect();
}

TEST(Layout, GridWithFixedColumnsFillsRowsFromTheTopLeft) {
    UiFixture f;
    auto& grid = f.Box(f.canvas, "grid", {100, 100}, {400, 300}, false);
    auto& g = grid.Add<eng::ui::GridLayoutGroup>();
    g.constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
    g.cellSize = {100, 50};
    g.spacing = {10, 20};
    // The results below show the 5 counting at the left and the 8 at the top.
    g.padding = {5, 0, 8, 0};
    eng::Object* cells[3];
    for (int i = 0; i < 3; ++i)
        cells[i] = &f.Box(grid, "cell" + std::to_string(i), {0, 0}, {1, 1});
    eng::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid.Get<RectTransform>());
    // The grid's top is at y = 400; the first row starts 8 below it.
    EXPECT_EQ(ScreenRectOf(*cells[0]), (Rect{105, 342, 100, 50}));
    // One cell and one gap to the right: 105 + 100 + 10 = 215. The third cell wraps to the next
    // row, at 342 - 50 - 20 = 272.
    EXPECT_EQ(ScreenRectOf(*cells[1]), (Rect{215, 342, 100, 50}));
    EXPECT_EQ(ScreenRectOf(*cells[2]), (Rect{105, 272, 100, 50}));
    // Two columns and two rows in use: 5 + 100 + 10 + 100 wide and 8 + 50 + 20 + 50 high.
    EXPECT_EQ(g.PreferredSize(), glm::vec2(215, 128));
}

TEST(Layout, AGridAlignsTheCellsInUseNotItsEmptyColumns) {
    UiFixture f;
    auto& grid = f.Box(f.canvas, "grid", {0, 0}, {400, 100}, false);
    auto& g = grid.Add<eng::ui::GridLayoutGroup>();
    g.constraint = eng::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three columns would fill the 400 exactly (3 * 100 + 2 * 50) and put the first cell at 0.
    // Only two are in use, so the start is (400 - 250) / 2 = 75.
    g.constraintCount = 3;
    g.cellSize = {100, 100};
    g.spacing = {50, 0};
    g.childAlignment = eng::ui::TextAnchor::MiddleCenter;
    eng::Object& left = f.Box(grid, "left", {0, 0}, {1, 1});
    eng::Object& right = f.Box(grid, "right", {0, 0}, {1, 1});
    eng::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid.Get<RectTransform>());
    // Two cells and one gap (250 wide) centred in 400.
    EXPECT_EQ(ScreenRectOf(left), (Rect{75, 0, 100, 100}));
    EXPECT_EQ(ScreenRectOf(right), (Rect{225, 0, 100, 100}));
}

TEST(Layout, RowWithPreferredSizesAndAFitter) {
    UiFixture f;
    auto& row = f.Box(f.canvas, "row", {0, 0}, {10, 40}, false);
    auto& h = row.Add<eng::ui::HorizontalLayoutGroup>();
    h.spacing = 4;
    h.childControlWidth = true;
    h.childForceExpandWidth = false;
    h.childAlignment = eng::ui::TextAnchor::MiddleLeft;
    row.Add<eng::ui::ContentSizeFitter>().horizontalFit = eng::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& icon = f.Box(row, "icon", {0, 0}, {30, 20});
    // The preferred width wins over the box's own 30; the height is not controlled and stays 20,
    // centred in the row's 40.
    icon.Add<eng::ui::LayoutElement>().preferredWidth = 24;
    auto& label = f.Box(row, "label", {0, 0}, {1, 20}, false);
    auto& text = label.Add<eng::ui::Text>();
    text.text = "<color=#00FF00>10</color> gold";
    text.fontSize = 20;
    EXPECT_EQ(text.DisplayedText(), "10 gold");
    // The tags take no width: the seven characters left at size 20 give 77.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 7 * 20 * 0.55f);
    f.world.Step(0.016f);  // layouts settle each frame
    // The fitter replaces the row's starting width of 10 with the icon, the gap and the text, 105
    // in all.
    EXPECT_FLOAT_EQ(row.Get<RectTransform>()->Size().x, 24 + 4 + 77);
    EXPECT_EQ(ScreenRectOf(icon), (Rect{0, 10, 24, 20}));
    EXPECT_EQ(ScreenRectOf(label), (Rect{28, 10, 77, 20}));
}

// Each frame's layout walks only the trees that hold a fitter or a layout group: the count that
// tells them apart follows components added and destroyed and subtrees moved in and out.
TEST(Layout, ARowMovedUnderTheCanvasIsLaidOutAndItsCountLeavesWithIt) {
    UiFixture f;
    auto& holder = f.Box(f.canvas, "holder", {0, 0}, {500, 100}, false);
    f.Box(holder, "plain", {0, 0}, {10, 10});
    auto& loose = f.world.Create("loose");
    auto& row = f.Box(loose, "row", {0, 0}, {10, 40}, false);
    row.Add<eng::ui::HorizontalLayoutGroup>().childControlWidth = true;
    auto& fitter = row.Add<eng::ui::ContentSizeFitter>();
    fitter.horizontalFit = eng::ui::ContentSizeFitter::FitMode::PreferredSize;
    f.Box(row, "a", {0, 0}, {30, 20}).Add<eng::ui::LayoutElement>().preferredWidth = 30;
    f.world.Step(0.016f);
    // The plain box and its image add nothing to the count. The row's layout group and its fitter
    // count one each, and the LayoutElement on its child does not count.
    EXPECT_EQ(f.canvas.LayoutsBelow(), 0u);
    EXPECT_EQ(loose.LayoutsBelow(), 2u);

    row.SetParent(&holder, false);
    f.world.Step(0.016f);
    EXPECT_EQ(f.canvas.LayoutsBelow(), 2u);
    EXPECT_EQ(loose.LayoutsBelow(), 0u);
    EXPECT_FLOAT_EQ(row.Get<RectTransform>()->Size().x, 30);

    // A fitter added deep in a tree that had none is met the next frame.
    auto& label = f.Box(holder, "label", {0, 0}, {1, 20}, false);
    auto& text = label.Add<eng::ui::Text>();
    text.text = "ab";
    text.fontSize = 20;
    label.Add<eng::ui::ContentSizeFitter>().horizontalFit =
        eng::ui::ContentSizeFitter::FitMode::PreferredSize;
    f.world.Step(0.016f);
    EXPECT_FLOAT_EQ(label.Get<RectTransform>()->Size().x, text.PreferredWidth());

    // The canvas holds three at this point. Destroying the fitter component takes one and
    // destroying the label object takes its fitter along, which leaves the row's layout group.
    f.world.Destroy(fitter);
    f.world.Destroy(label);
    f.world.Step(0.016f);
    EXPECT_EQ(f.canvas.LayoutsBelow(), 1u);
    f.world.Destroy(row);
    f.world.Step(0.016f);
    EXPECT_EQ(f.canvas.LayoutsBelow(), 0u);
}

TEST(Widgets, ImageNativeSizeFillAndRawUv) {
    UiFixture f;
    eng::ui::SpriteRegistry::Of(f.world).Register("icon_gold", {64, 32});
    auto& o = f.Box(f.canvas, "img", {0, 0}, {10, 10});
    auto& img = *o.Get<eng::ui::Image>();
    img.sprite = "icon_gold";
    ASSERT_TRUE(img.SetNativeSize());
    EXPECT_EQ(o.Get<RectTransform>()->Size(), glm::vec2(64, 32));
    img.sprite = "unknown";
    EXPECT_FALSE(img.SetNativeSize());
    img.sprite = "icon_gold";
    img.preserveAspect = true;
    // The sprite is 2:1, so it fills the width of 100 with a height of 50, centred with 25 below
    // and above.
    EXPECT_EQ(img.DrawRect({0, 0, 100, 100}), (Rect{0, 25, 100, 50}));
    img.preserveAspect = false;
    img.type = eng::ui::ImageType::Filled;
    img.fillAmount = 0.25f;
    img.fillMethod = eng::ui::FillMethod::Vertical;
    EXPECT_EQ(img.DrawRect({0, 0, 100, 100}), (Rect{0, 0, 100, 25}));
    // The uv is cut to the same quarter as the rectangle, so the sprite is cropped rather than
    // squashed.
    EXPECT_EQ(img.DrawUv(), (Rect{0, 0, 1, 0.25f}));
}

TEST(Widgets, SliderFollowsThePointerAndToggleGroupKeepsOneOn) {
    UiFixture f;
    auto& so = f.Box(f.canvas, "slider", {0, 0}, {200, 20});
    auto& slider = so.Add<eng::ui::Slider>();
    auto& fill = f.Box(so, "fill", {0, 0}, {0, 0});
    slider.fillRect = fill.Get<RectTransform>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });
    f.Press({50, 10});
    f.MoveTo({150, 10});
    f.Release({150, 10});
    // The press alone already sets a value: 50 of 200 pixels on a range of 10 is 2.5. The move to
    // 150 gives 7.5, reported as 8, and the release in the same place reports nothing more.
    EXPECT_EQ(values, (std::vector<float>{3, 8}));  // 2.5 rounds up
    EXPECT_FLOAT_EQ(fill.Get<RectTransform>()->anchorMax.x, 0.8f);

    auto& group = f.canvas.Add<eng::ui::ToggleGroup>();
    auto& a = f.Box(f.canvas, "a", {300, 0}, {50, 50}).Add<eng::ui::Toggle>();
    auto& b = f.Box(f.canvas, "b", {400, 0}, {50, 50}).Add<eng::ui::Toggle>();
    a.SetGroup(&group);
    // Switched off before it joins the group, so that the first click has to turn it on and a off.
    b.SetIsOnWithoutNotify(false);
    b.SetGroup(&group);
    f.Click({410, 10});
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
    f.Click({410, 10});
    EXPECT_TRUE(b.IsOn()) << "the last one on stays on";
}

TEST(Widgets, ScrollViewDragsClampsAndTakesTheDragFromAButton) {
    UiFixture f;
    auto& view = f.Box(f.canvas, "view", {0, 0}, {200, 200});
    view.Add<eng::ui::RectMask>();
    auto& scroll = view.Add<eng::ui::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = eng::ui::MovementType::Clamped;
    // Without inertia the content stays where the drag leaves it, so the positions below are
    // exact.
    scroll.inertia = false;
    auto& content = f.Box(view, "content", {0, 0}, {200, 600}, false);
    auto& crt = *content.Get<RectTransform>();
    crt.anchorMin = crt.anchorMax = crt.pivot = glm::vec2(0, 1);  // hangs from the view's top
    scroll.content = &crt;
    // The content is 600 high and hangs from y = 200, so its lower edge is at -400 and the button
    // shows at 100 to 200, filling the upper half of the view.
    auto& button = f.Box(content, "button", {0, 500}, {200, 100}).Add<eng::ui::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    f.world.Step(0.016f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1);

    f.Press({100, 150});
    f.MoveTo({100, 200});  // past the drag threshold: the drag begins from the press
    f.MoveTo({100, 250});
    f.Release({100, 250});
    EXPECT_EQ(clicks, 0);
    // The whole way from the press counts, 250 - 150, including the part before the threshold was
    // passed. The content can travel 600 - 200 = 400, so the normalized position is 1 - 100 / 400.
    EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.75f);
    EXPECT_TRUE(f.events.HitTest({100, 250}).empty()) << "the button is above the viewport, clipped";
    // The button has moved up to 200 and the content has no image, so the view's own image takes
    // the hit.
    EXPECT_EQ(f.events.HitTest({100, 150}).front().object, &view);

    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 400);
    // Dragging up by 80 would bring the content to 480, past the 400 it can travel.
    f.Press({100, 100});
    f.MoveTo({100, 180});
    f.Release({100, 180});
    EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 400) << "clamped at the bottom";
}

}  // namespace
