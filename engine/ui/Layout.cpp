/*
 * Lays out interface trees in two passes. The bottom-up pass applies fitters from the leaves
 * towards the root, so that a parent measures children whose sizes are already fitted. The
 * top-down pass then applies each element's fitter again, lets its groups place the children and
 * only afterwards descends into them. PreferredSizeOf does the measuring and recurses through a
 * group's PreferredSize into its children. Results go straight into the anchors, size deltas and
 * anchored positions, from which GetRect works out rectangles on demand, so every step sees what
 * earlier steps wrote.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

namespace {

// Padding before the content along an axis (x from the left, y from the top), and in all.
float PadStart(const RectOffset& p, int axis) {
    return axis == 0 ? p.left : p.top;
}
float PadTotal(const RectOffset& p, int axis) {
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
}
// Alignment as a fraction from the start of an axis (left, or top).
float AlignFrom(TextAnchor a, int axis) {
    // A y fraction of 1 becomes 0, the start of an axis that runs downwards; 0.5 stays the middle.
    const glm::vec2 f = AnchorFraction(a);
    return axis == 0 ? f.x : 1 - f.y;
}

// The rects under an object that lead to anything to lay out: a tree without a fitter or a layout
// group anywhere in it is neither changed nor needed by either pass, so neither walks it (the
// battle's figures and health bars are most of the objects, and none of them lays anything out).
template <class F>
void ForEachRect(Object& o, F&& fn) {
    for (Object* child : o.Children()) {
        if (!child->IsActive() || child->LayoutsBelow() == 0) continue;
        // An object with a rectangle is handed to fn, which makes its own descent. One without is
        // looked through, so rectangles below a plain grouping object are still reached.
        if (auto* rt = child->Get<RectTransform>())
            fn(*rt);
        else
            ForEachRect(*child, fn);
    }
}

// Returns whether the element has a fitter at all (enabled or not).
bool Fit(RectTransform& rt) {
    const auto* fitter = rt.Owner().Get<ContentSizeFitter>();
    if (!fitter) return false;
    if (!fitter->Enabled()) return true;
    // Measured once for both axes, before either is written: the height set below does not take
    // account of the width set just before it.
    const glm::vec2 size = PreferredSizeOf(rt);
    if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
        rt.SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
        rt.SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
    return true;
}

// Returns whether the tree holds anything to lay out (a fitter or a layout group): when nothing
// does, the top-down pass would change nothing and is left out.
bool FitBottomUp(RectTransform& rt) {
    if (!rt.Owner().IsActive() || rt.Owner().LayoutsBelow() == 0) return false;
    bool found = false;
    // The recursive call stands before `|| found` on purpose: the other way round, the first hit
    // would short-circuit it and leave the remaining siblings unfitted.
    ForEachRect(rt.Owner(), [&found](RectTransform& c) { found = FitBottomUp(c) || found; });
    // After the children, because this element's preferred size may be made of theirs.
    const bool fitter = Fit(rt);
    return found || fitter || rt.Owner().Get<LayoutGroup>();
}

// Expects the parent to be laid out already. The fitter runs after the parent's group has sized
// this element, so on the axes it fits its size wins over the group's; the element's own groups
// then divide up that final rectangle, and the descent comes last because the children's
// rectangles depend on it.
void LayoutTopDown(RectTransform& rt) {
    if (!rt.Owner().IsActive()) return;
    Fit(rt);
    if (rt.Owner().Get<LayoutGroup>())
        for (auto* g : rt.Owner().GetAll<LayoutGroup>())
            if (g->Enabled()) g->SetLayout();
    ForEachRect(rt.Owner(), [](RectTransform& c) { LayoutTopDown(c); });
}

}  // namespace

// The order of the object's children is the order of the slots. Inactive and ignored children are
// dropped rather than left as gaps, and a disabled LayoutElement cannot make its child ignored.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Object* child : Owner().Children()) {
        if (!child->IsActive()) continue;
        auto* rt = child->Get<RectTransform>();
        const auto* le = child->Get<LayoutElement>();
        if (rt && !(le && le->Enabled() && le->ignoreLayout)) out.push_back(rt);
    }
    return out;
}

// Both anchors go to the group's top-left corner (0, 1 with y up), which makes the size delta
// equal to the size. The position is that of the pivot: a 100 x 40 child with a centred pivot
// placed at (10, 20) gets (60, -40).
void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const {
    child.anchorMin = child.anchorMax = glm::vec2(0, 1);
    child.sizeDelta = size;
    child.anchoredPosition = {topLeft.x + size.x * child.pivot.x,
                              -(topLeft.y + size.y * (1 - child.pivot.y))};
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto children = Children();
    const bool control[2] = {childControlWidth, childControlHeight};
    glm::vec2 out(PadTotal(padding, 0), PadTotal(padding, 1));
    float main = 0, cross = 0;
    const int other = 1 - axis;
    for (const auto* c : children) {
        const glm::vec2 pref = PreferredSizeOf(*c), own = c->GetRect().Size();
        main += control[axis] ? pref[axis] : own[axis];
        cross = std::max(cross, control[other] ? pref[other] : own[other]);
    }
    // The check matters: size() is unsigned, so with no children the subtraction would wrap to a
    // huge number of gaps.
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    out[axis] += main;
    out[other] += cross;
    return out;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* self = Owner().Get<RectTransform>();
    if (!self) return;
    const auto children = Children();
    // Guards the unsigned subtraction and the division by the number of children below.
    if (children.empty()) return;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const int other = 1 - axis;
    const glm::vec2 size = self->GetRect().Size();
    const float innerMain = size[axis] - PadTotal(padding, axis);
    const float innerCross = size[other] - PadTotal(padding, other);

    // The main sizes are collected first, since the free room must be known before the first child
    // is placed.
    std::vector<float> mains;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const auto* c : children) {
        const float m = control[axis] ? PreferredSizeOf(*c)[axis] : c->GetRect().Size()[axis];
        mains.push_back(m);
        total += m;
    }
    // With 300 of room, children of 100 and 50 and a spacing of 10, 140 is free. Forced expansion
    // adds 70 to each slot; otherwise an alignment of 0.5 starts the row at 70. When the children
    // overflow, free is negative, nothing is shared, and the alignment decides which side sticks
    // out.
    const float free = innerMain - total;
    const bool share = expand[axis] && free > 0;
    const float extra = share ? free / static_cast<float>(children.size()) : 0;
    float pos = PadStart(padding, axis) + (share ? 0 : free * AlignFrom(childAlignment, axis));
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const float slot = mains[i] + extra;
        // A controlled child fills its slot; an uncontrolled one keeps its size and is aligned
        // inside the slot.
        const float m = control[axis] ? slot : mains[i];
        const float crossSize = control[other] ? (expand[other] ? innerCross : PreferredSizeOf(c)[other])
                                               : c.GetRect().Size()[other];
        glm::vec2 topLeft, childSize;
        topLeft[axis] = pos + (slot - m) * AlignFrom(childAlignment, axis);
        topLeft[other] =
            PadStart(padding, other) + (innerCross - crossSize) * AlignFrom(childAlignment, other);
        childSize[axis] = m;
        childSize[other] = crossSize;
        Place(c, topLeft, childSize);
        // Advances by the slot, not the child's size, so the shared room stays with its child.
        pos += slot + spacing;
    }
}

glm::ivec2 GridLayoutGroup::Grid(int n) const {
    n = std::max(n, 0);
    int cols = 1, rows = 1;
    // Rounds up, and never below 1, so an empty grid still counts as one row: 7 children in 3
    // columns give (7 + 2) / 3 = 3 rows.
    const auto ceilDiv = [](int a, int b) { return std::max(1, (a + b - 1) / b); };
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = std::max(1, constraintCount);
            rows = ceilDiv(n, cols);
            break;
        case Constraint::FixedRowCount:
            rows = std::max(1, constraintCount);
            cols = ceilDiv(n, rows);
            break;
        case Constraint::Flexible: {
            const auto* self = Owner().Get<RectTransform>();
            const float width = (self ? self->GetRect().width : 0) - PadTotal(padding, 0);
            const float step = cellSize.x + spacing.x;
            // Columns need one gap fewer than their number, hence the spacing added to the width:
            // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps
            // rounding from losing a column that fits exactly, and a step of zero or less falls
            // back to one column.
            cols =
                step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step))) : 1;
            cols = std::min(cols, std::max(n, 1));
            rows = ceilDiv(n, cols);
            break;
        }
    }
    return {cols, rows};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    // Counts whole columns and rows, used or not: three fixed columns ask for three cell widths
    // even with two children.
    const glm::ivec2 g = Grid(static_cast<int>(Children().size()));
    return {PadTotal(padding, 0) + g.x * cellSize.x + (g.x - 1) * spacing.x,
            PadTotal(padding, 1) + g.y * cellSize.y + (g.y - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    auto* self = Owner().Get<RectTransform>();
    if (!self) return;
    const auto children = Children();
    const glm::ivec2 g = Grid(static_cast<int>(children.size()));
    const glm::vec2 size = self->GetRect().Size();
    // Aligned by the cells in use: two children of a three-column grid are centred as two.
    const int n = std::max(1, static_cast<int>(children.size()));
    const int usedCols = std::min(g.x, n);
    // A fixed row count can leave rows empty: 4 children with 3 rows make 2 columns, which fill
    // only 2 rows.
    const int usedRows = std::min(g.y, (n + usedCols - 1) / usedCols);
    const glm::vec2 required(usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                             usedRows * cellSize.y + (usedRows - 1) * spacing.y);
    glm::vec2 start;
    for (int a = 0; a < 2; ++a)
        start[a] = PadStart(padding, a) +
                   (size[a] - PadTotal(padding, a) - required[a]) * AlignFrom(childAlignment, a);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Index 4 in a three-column grid lands in column 1, row 1, both counted from 0.
        const int col = static_cast<int>(i) % g.x, row = static_cast<int>(i) / g.x;
        Place(*children[i], start + glm::vec2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)),
              cellSize);
    }
}

glm::vec2 PreferredSizeOf(const RectTransform& rt) {
    const Object& o = rt.Owner();
    glm::vec2 size;
    const LayoutGroup* group = nullptr;
    // Only the first enabled group speaks for the object.
    for (const auto* g : o.GetAll<LayoutGroup>())
        if (g->Enabled()) {
            group = g;
            break;
        }
    if (group)
        size = group->PreferredSize();
    else if (const auto* text = o.Get<Text>(); text && text->Enabled())
        size = text->PreferredSize();
    else
        size = rt.GetRect().Size();
    // Applied last, per axis, over whichever source was used above; zero is a real preference,
    // only a negative value leaves the axis alone.
    if (const auto* le = o.Get<LayoutElement>(); le && le->Enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (FitBottomUp(root)) LayoutTopDown(root);
}

}  // namespace eng::ui
