/*
 * Answers how large a canvas is, how its units map to screen pixels, where a sorting layer falls
 * in the draw order and how input groups combine down the tree. CanvasSize divides the screen by
 * ScaleFactor, which asks the CanvasScaler on the same object, and both fall back to a 1920 by
 * 1080 screen when the world has no event system. Enabling a canvas registers it with that event
 * system. ResolveGroups gathers for one object what a walk down the tree builds by calling
 * ApplyGroups at each level.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

bool Canvas::IsRootCanvas() const {
    for (const Object* p = Owner().Parent(); p; p = p->Parent())
        if (p->Get<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const auto* scaler = Owner().Get<CanvasScaler>();
    if (!scaler) return 1;
    const auto* events = GetWorld().Find<EventSystem>();
    const float s = scaler->ScaleFor(events ? events->ScreenSize() : glm::vec2(1920, 1080));
    // CanvasSize divides by this result, so a zero or negative scale becomes 1.
    return s > 0 ? s : 1;
}

glm::vec2 Canvas::CanvasSize() const {
    if (renderMode == RenderMode::WorldSpace) {
        const auto* rt = Owner().Get<RectTransform>();
        return rt ? rt->sizeDelta : glm::vec2(0.0f);
    }
    const auto* events = GetWorld().Find<EventSystem>();
    return (events ? events->ScreenSize() : glm::vec2(1920, 1080)) / ScaleFactor();
}

void Canvas::OnEnable() {
    EventSystem::Of(GetWorld()).Register(*this);
}

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        default: {
            const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Averaging exponents keeps opposite ratios balanced: rx 2 and ry 0.5 at m 0.5 give
            // 2^(0.5 - 0.5) = 1, where a plain average gives 1.25. The size check above keeps both
            // logarithms finite.
            return std::pow(2.0f, std::log2(rx) * (1 - m) + std::log2(ry) * m);
        }
    }
}

std::vector<std::string>& SortingLayers::Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}

void SortingLayers::Set(std::vector<std::string> namesInDrawOrder) {
    Names() = std::move(namesInDrawOrder);
}

int SortingLayers::Order(std::string_view name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    it = std::find(names.begin(), names.end(), "Default");
    return it != names.end() ? static_cast<int>(it - names.begin()) : 0;
}

GroupState ApplyGroups(const Object& o, const GroupState& inherited) {
    GroupState s = inherited;
    bool reset = false;
    for (const auto* g : o.GetAll<InputGroup>())
        if (g->Enabled() && g->ignoreParentGroups) reset = true;
    // The reset comes before any group is applied, so the order of the groups on one object does
    // not matter. Without it they stack: inherited alpha 0.5 and own 0.8 give 0.4.
    if (reset) s = GroupState{};
    for (const auto* g : o.GetAll<InputGroup>()) {
        if (!g->Enabled()) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

GroupState ResolveGroups(const Object& o) {
    std::vector<const Object*> chain;
    for (const Object* p = &o; p; p = p->Parent()) {
        chain.push_back(p);
        bool stop = false;
        for (const auto* g : p->GetAll<InputGroup>())
            stop = stop || (g->Enabled() && g->ignoreParentGroups);
        // Everything higher up would be discarded by the reset in ApplyGroups, so the climb can
        // end here.
        if (stop) break;
    }
    GroupState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        s = ApplyGroups(**it, s);
    return s;
}

}  // namespace eng::ui
