#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace eng::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of an interface tree. Screen-space canvases cover the screen and sort by sorting layer
// then sorting order; world-space canvases sit in the scene on their object's transform (their
// root rectangle's size delta is their size in the object's local units) and draw below them.
// A canvas under another is part of its tree (placed and drawn with it), unless it overrides the
// sorting: then its subtree is drawn, and hit, as if its sorting belonged to a root of its own.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Only for a canvas under another.
    bool overrideSorting = false;

    bool IsRootCanvas() const;
    // Screen pixels per canvas unit (screen-space).
    float ScaleFactor() const;
    // The root rectangle's size in canvas units.
    glm::vec2 CanvasSize() const;

    void OnEnable() override;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// How a screen-space canvas scales with the screen. With ScaleWithScreenSize the canvas keeps the
// reference resolution's proportions: Expand fits it inside the screen (the smaller ratio), Shrink
// covers the screen, MatchWidthOrHeight blends the width (0) and height (1) ratios logarithmically.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    glm::vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;

    float ScaleFor(glm::vec2 screen) const;
};

// Named sorting layers, drawn in the order they are listed; "Default" is first unless set.
class SortingLayers {
public:
    static void Set(std::vector<std::string> namesInDrawOrder);
    // Unknown names sort with "Default".
    static int Order(std::string_view name);

private:
    static std::vector<std::string>& Names();
};

}  // namespace eng::ui
