/*
 * Builds the on-screen tools of a development run: a canvas with a frame counter and haptic
 * buttons, a collider probe, and a stats label over a soldier. Each builder first asks
 * HasDevelopmentViews and returns with nothing made when the marker is absent from the world. The
 * #else half gives the same four functions with bodies that do nothing, so callers need no #if of
 * their own.
 */
#include "content/interface/DevelopmentOverlays.h"

#include "content/interface/Elements.h"

#if KELDWYN_DEVELOPMENT

#include "engine/physics/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Debug/CloseTargetColliderDebug.h"
#include "game/Scripts/Debug/DebugVibration.h"
#include "game/Scripts/Debug/FPSDisplay.h"
#include "game/Scripts/Debug/StatsCanvasDebug.h"
#include "game/Scripts/Game/WorldCanvas/Billboard.h"

#endif

namespace content {

#if KELDWYN_DEVELOPMENT

namespace core = selvane::keldwyn::core;

namespace {

// Above the scene's pages and toasts, under the loading curtain.
constexpr int kOverlayOrder = 900;
constexpr glm::vec4 kOverlay{0, 0, 0, 0.55f};

}  // namespace

// The marker carries no data: its being in the world is the whole answer.
bool HasDevelopmentViews(const eng::World& world) {
    return world.Find<DevelopmentViews>() != nullptr;
}

void BuildDevelopmentOverlays(eng::World& world) {
    if (!HasDevelopmentViews(world)) return;
    eng::Object& canvas = world.Create("DevelopmentCanvas");
    canvas.Add<eng::ui::RectTransform>();
    canvas.Add<eng::ui::Canvas>().sortingOrder = kOverlayOrder;
    canvas.Add<eng::ui::CanvasScaler>().uiScaleMode = eng::ui::ScaleMode::ScaleWithScreenSize;

    eng::Object& fps = world.Create("FPS", &canvas);
    // Anchor and pivot are both the bottom left corner, so the box starts 12 units in from it and
    // covers x 12 to 182 and y 12 to 60.
    Place(fps, {0, 0}, {12, 12}, {170, 48}, {0, 0});
    Picture(fps, kOverlay);
    auto& counter = fps.Add<core::FPSDisplay>();
    counter.fpsText = &Label(world, fps, "Text", "", 30);

    eng::Object& panel = world.Create("DebugVibration", &canvas);
    Place(panel, {0, 0.5f}, {12, 0}, {230, 250}, {0, 0.5f});
    Picture(panel, kOverlay, {}, true);
    auto& haptics = panel.Add<core::DebugVibration>();
    haptics.heavyClip = "HeavyImpact";
    haptics.softClip = "SoftImpact";
    haptics.lightClip = "LightImpact";
    // The buttons hang from the panel's top, their centres 80 units apart. At 64 high they leave
    // gaps of 16, and the panel's height of 250 leaves 13 above the first and below the last, so a
    // fourth button needs a taller panel.
    TextButton(world, panel, "Reset", "Reset +10k", {0.5f, 1}, {0, -45}, {210, 64}, kRed)
        .onClick.Add(&haptics, [h = &haptics] { h->Play1(); });
    TextButton(world, panel, "Soft", "Soft", {0.5f, 1}, {0, -125}, {210, 64}, kPanel)
        .onClick.Add(&haptics, [h = &haptics] { h->Play2(); });
    TextButton(world, panel, "Light", "Light", {0.5f, 1}, {0, -205}, {210, 64}, kPanel)
        .onClick.Add(&haptics, [h = &haptics] { h->Play3(); });
}

void AddColliderProbe(eng::World& world, eng::Object& cameraTarget) {
    if (!HasDevelopmentViews(world)) return;
    auto& probe = cameraTarget.Add<core::CloseTargetColliderDebug>();
    probe.layer = eng::LayerMask::GetMask("Entity", "Structure");
    probe.showInView = true;
}

void AddStatsLabel(eng::World& world, eng::Object& soldier) {
    if (!HasDevelopmentViews(world)) return;
    eng::Object& label = world.Create("StatsCanvasDebug", &soldier);
    label.SetLocalPosition({0, 3.2f, 0});
    // Shrinks canvas units to the soldier's own: the 200 x 70 label comes out 4 x 1.4.
    label.SetLocalScale(glm::vec3(0.02f));
    label.Add<eng::ui::RectTransform>().sizeDelta = {200, 70};
    label.Add<eng::ui::Canvas>().renderMode = eng::ui::RenderMode::WorldSpace;
    label.Add<Billboard>();
    Picture(label, kOverlay);
    auto& stats = label.Add<core::StatsCanvasDebug>();
    stats.text = &Label(world, label, "Text", "", 24);
}

#else

bool HasDevelopmentViews(const eng::World&) {
    return false;
}

void BuildDevelopmentOverlays(eng::World&) {}

void AddColliderProbe(eng::World&, eng::Object&) {}

void AddStatsLabel(eng::World&, eng::Object&) {}

#endif

}  // namespace content
