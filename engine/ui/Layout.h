#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

// Sizes a layout group gives this element instead of the ones it would work out (negative: unset).
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places its active children (those not ignoring layout) in its rectangle, from the top-left.
class LayoutGroup : public Component {
public:
    static constexpr bool kLaysOut = true;
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size it needs for its children, padding included.
    virtual glm::vec2 PreferredSize() const = 0;
    // Sizes and positions the children in the current rectangle.
    virtual void SetLayout() = 0;

protected:
    std::vector<RectTransform*> Children() const;
    // Puts a child's top-left corner at `topLeft` (from the group's top-left, y down) with this size.
    void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const;
};

// A row (horizontal) or a column (vertical). Children keep their own size unless the group
// controls it (then they get their preferred size, or all the room on the cross axis when forced
// to expand); forced expansion shares the free room along the main axis among them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    glm::vec2 PreferredSize() const override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : axis(mainAxis) {}

private:
    int axis;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    glm::vec2 PreferredSize() const override;
    void SetLayout() override;
    // Columns and rows for this many children in the current rectangle.
    glm::ivec2 Grid(int children) const;
};

// Sizes its own element to its preferred size along the axes asked for.
class ContentSizeFitter : public Component {
public:
    static constexpr bool kLaysOut = true;
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

// The size an element asks of a layout: its layout element's preferred sizes, else its layout
// group's, else its text's, else its current size.
glm::vec2 PreferredSizeOf(const RectTransform& rt);

struct LayoutRebuilder {
    // Lays out `root` and everything under it now: fitters, then groups, parents before children.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace eng::ui
