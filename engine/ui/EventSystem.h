#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Events.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/InputGroup.h"

namespace eng::ui {

class Canvas;
class Graphic;
class RectTransform;

// Clips what is under it to its rectangle, for drawing and for pointer hits (a scroll view's viewport).
class RectMask : public Component {};

// One graphic to draw, in draw order. Screen-space corners are screen pixels (z = 0); world-space
// corners are scene positions for the renderer to project.
struct DrawItem {
    const Graphic* graphic = nullptr;
    const RectTransform* rect = nullptr;
    const Canvas* canvas = nullptr;
    bool worldSpace = false;
    std::array<glm::vec3, 4> corners{};  // lower-left, upper-left, upper-right, lower-right
    Quad screenQuad{};                   // on screen (world-space: projected, when a projection is set)
    Rect bounds;                         // of screenQuad
    Rect localRect;                      // the element's own rectangle, relative to its pivot
    glm::vec4 color{1.0f};               // the graphic's colour, alpha times its groups' alpha
    std::optional<Rect> clip;            // screen pixels
    bool raycastable = false;
    bool onScreen = true;  // false for a world-space item with no projection
};

struct RaycastResult {
    Object* object = nullptr;
    const Graphic* graphic = nullptr;
    int order = 0;  // draw order: higher is on top
};

// The interface's frame work: once a frame (BeginFrame) it resolves every canvas into a draw list
// when there is a pointer, and turns the input model's mouse and touches into pointer events; in
// LateUpdate it rebuilds layouts, and the draw list is made again when it is next read.
class EventSystem {
public:
    // Installs the service and its system (and the input model before it, when missing).
    static EventSystem& Install(World& world);
    static EventSystem& Of(World& world);

    explicit EventSystem(World& w) : world(w) {}

    // Screen size in pixels; the window sets it.
    void SetScreenSize(glm::vec2 size) { screenSize = size; }
    glm::vec2 ScreenSize() const { return screenSize; }
    // For world-space canvases: a scene point to screen pixels (nothing when behind the camera).
    // The renderer's camera sets it; without it, world-space canvases take no pointer hits.
    std::function<std::optional<glm::vec2>(const glm::vec3&)> worldToScreen;
    // Screen pixels a pointer must move from its press before a drag begins.
    float dragThreshold = 10;

    // Rebuilds the draw list from the current state of every canvas.
    void Refresh();
    // The draw list, made again first when the frame has moved on since it was made.
    std::span<const DrawItem> DrawList() const;
    // The frame has moved on: the next read of the draw list makes it again.
    void MarkStale() { stale = true; }
    // Every raycast-target element under a screen point, top first (refreshes first).
    std::vector<RaycastResult> HitTest(glm::vec2 screenPoint);
    // Is the mouse, or any touch, over an element that takes pointer hits (as of this frame)?
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(int pointerId) const;
    // The elements a held pointer would click if let go now (none once the press became a drag).
    std::vector<const Object*> PressedTargets() const;

    // One frame of pointer events from the input model (the system calls it in BeginFrame).
    void Process(const Input& input);

    void Register(Canvas& c);
    // Root canvases in draw order: world-space first, then by sorting layer and sorting order.
    std::vector<Canvas*> RootCanvases() const;
    // Rebuilds the layout groups of every canvas (the system does it each frame in LateUpdate).
    void RebuildLayouts();

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<Object>> hovered;  // the element under it and its parents
        Ref<Object> clickHandler;
        bool over = false;
        bool held = false;
    };
    void Collect(Canvas& canvas);
    void Visit(Object& o, const Canvas& canvas, float scale, const glm::mat3& toParent,
               const Rect& parentRect, const GroupState& groups, std::optional<Rect> clip, bool world);
    std::vector<RaycastResult> HitList(glm::vec2 p) const;
    void Run(Pointer& p, glm::vec2 position, bool pressed, bool released, bool held, glm::vec2 scroll,
             bool endHover);
    void Hover(Pointer& p, Object* top);

    World& world;
    glm::vec2 screenSize{1920, 1080};
    std::vector<Ref<Canvas>> canvases;
    std::vector<DrawItem> drawList;
    bool stale = true;
    std::map<int, Pointer> pointers;

    // A subtree under a canvas that overrides the sorting, left for after its root's walk.
    struct Deferred {
        Ref<Object> object;
        const Canvas* root = nullptr;
        const Canvas* sorting = nullptr;
        float scale = 1;
        glm::mat3 toParent{1.0f};
        Rect parentRect;
        GroupState groups;
        std::optional<Rect> clip;
        bool worldSpace = false;
    };
    std::vector<Deferred> deferred;
    const Object* visitingDeferred = nullptr;
    // The world-space canvas whose placement the walk last worked out.
    const Canvas* placedCanvas = nullptr;
    glm::mat4 canvasToWorld{1.0f};
};

}  // namespace eng::ui
