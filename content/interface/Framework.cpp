/*
 * Builds what the game's scenes have in common: the interface canvas with a placeholder page, the
 * toasts, the sound objects and the development overlays. BuildFramework runs these steps for a
 * scene and, for the loading scene, first makes the session. The session holds the services and
 * the curtain under one object kept across scene loads, so later scenes find it already there. The
 * other parts are made anew for each scene.
 */
#include "content/interface/Framework.h"

#include <string>

#include "content/interface/DevelopmentOverlays.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/Audio/MusicEmitter.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalCanvas.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalMessageManager.h"
#include "game/Scripts/Canvas/PlaceholderPage.h"
#include "game/Scripts/Cloud/Admob/GoogleMobileAdsController.h"
#include "game/Scripts/Cloud/Authentication/AuthenticationManager.h"
#include "game/Scripts/Cloud/CloudManager.h"
#include "game/Scripts/Cloud/Events/PlayFabEvents.h"
#include "game/Scripts/Cloud/Facebook/FacebookController.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/Audio/MusicManager.h"
#include "game/Scripts/Session/Audio/SoundFXManager.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/MixerAudioManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/KeepAcrossScenes.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace cloud = selvane::keldwyn::cloud;
namespace ads = selvane::keldwyn::ads;
namespace ui = selvane::keldwyn::ui;
using eng::ui::RectTransform;

namespace {

// Canvases with a higher order are drawn on top: pages, then toasts, then the curtain over both.
// The development overlays take 900, so a new layer has to fit between these values.
constexpr int kInterfaceOrder = 0;
constexpr int kToastOrder = 500;
constexpr int kCurtainOrder = 1000;

// Reuses a rectangle the object already has, so a builder can call it without knowing what was
// added earlier.
RectTransform& Rect(eng::Object& o) {
    if (auto* r = o.Get<RectTransform>()) return *r;
    return o.Add<RectTransform>();
}

eng::Object& Stretched(eng::World& world, const std::string& name, eng::Object* parent) {
    eng::Object& o = world.Create(name, parent);
    Rect(o).Stretch();
    return o;
}

// A screen-space canvas scaled from the 1920 x 1080 reference.
eng::Object& ScreenCanvas(eng::World& world, const std::string& name, eng::Object* parent, int order) {
    eng::Object& o = world.Create(name, parent);
    Rect(o);
    o.Add<eng::ui::Canvas>().sortingOrder = order;
    auto& scaler = o.Add<eng::ui::CanvasScaler>();
    scaler.uiScaleMode = eng::ui::ScaleMode::ScaleWithScreenSize;
    return o;
}

eng::Object& Panel(eng::World& world, const std::string& name, eng::Object* parent, glm::vec4 colour) {
    eng::Object& o = Stretched(world, name, parent);
    o.Add<eng::ui::Image>().color = colour;
    return o;
}

// A line of localised text across its parent, centred at a height (a fraction of the parent).
eng::Object& Label(eng::World& world, const std::string& name, eng::Object& parent, float height, int size,
                   glm::vec4 colour, eng::loc::LocalizedString string) {
    eng::Object& o = world.Create(name, &parent);
    auto& rect = Rect(o);
    rect.anchorMin = {0.0f, height};
    rect.anchorMax = {1.0f, height};
    // The anchors span the parent's width but meet in height, so -80 leaves 80 units of width free
    // while the second value is the real height: size 56 gives 89.6.
    rect.sizeDelta = {-80.0f, static_cast<float>(size) * 1.6f};
    auto& text = o.Add<eng::ui::Text>();
    text.fontSize = size;
    text.color = colour;
    text.alignment = eng::ui::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    o.Add<eng::loc::LocalizedText>().stringReference = std::move(string);
    return o;
}

// The curtain covers everything above the scenes' interfaces; it blocks input while closed.
void BuildCurtain(eng::World& world, eng::Object& kept) {
    // Made under the kept session object and not in the scene, so the curtain can stay closed
    // while one scene gives way to the next.
    eng::Object& canvas = ScreenCanvas(world, "GlobalCanvas", &kept, kCurtainOrder);
    eng::Object& cover = Panel(world, "Cover", &canvas, {0.07f, 0.09f, 0.16f, 1.0f});
    auto& group = cover.Add<eng::ui::InputGroup>();
    // Starts open: clear, letting input through, and with its cover inactive. The animator
    // receives the cover to work on from there.
    group.alpha = 0;
    group.blocksRaycasts = false;
    Label(world, "Loading", cover, 0.5f, 56, {0.93f, 0.85f, 0.62f, 1.0f}, {"Screens", "loading", {}});
    cover.SetActive(false);
    auto& animator = canvas.Add<ui::CurtainAnimator>();
    animator.cover = &cover;
    canvas.Add<ui::GlobalCanvas>().laodingAnimator = &animator;
}

eng::TemplateRef ToastTemplate(const std::string& name, glm::vec4 colour) {
    // The colour is captured by value because the template's function can run long after
    // ToastTemplate has returned.
    return eng::MakeTemplate(name, [colour](eng::Object& o) {
        auto& rect = Rect(o);
        rect.sizeDelta = {900, 110};
        o.Add<eng::ui::Image>().color = colour;
        auto& widget = o.Add<ui::MessageWidget>();
        auto& group = o.Add<eng::ui::InputGroup>();
        // A toast lets taps through to the page below it.
        group.blocksRaycasts = false;
        widget.canvasGroup = &group;
        eng::Object& label = o.GetWorld().Create("Text", &o);
        Rect(label).Stretch();
        auto& text = label.Add<eng::ui::Text>();
        text.fontSize = 40;
        text.alignment = eng::ui::TextAnchor::MiddleCenter;
        text.raycastTarget = false;
        // No string is set here: the widget keeps the binder so that each toast can be given its
        // own message.
        widget.lse = &label.Add<eng::loc::LocalizedText>();
    });
}

// Toasts stack from the top of the screen, above the pages.
void BuildMessages(eng::World& world) {
    eng::Object& canvas = ScreenCanvas(world, "Messages", nullptr, kToastOrder);
    eng::Object& stack = world.Create("Toasts", &canvas);
    auto& rect = Rect(stack);
    rect.anchorMin = {0.5f, 1.0f};
    rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0, -60};
    rect.sizeDelta = {900, 600};
    auto& layout = stack.Add<eng::ui::VerticalLayoutGroup>();
    layout.spacing = 16;
    layout.childAlignment = eng::ui::TextAnchor::UpperCenter;
    // Without forced expansion the toasts keep their own 900 x 110, 16 apart, instead of spreading
    // over the stack's height of 600.
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    auto& messages = canvas.Add<core::GlobalMessageManager>();
    messages.messageParent = &stack;
    messages.pfNegativeMessage = ToastTemplate("NegativeMessage", {0.62f, 0.16f, 0.14f, 0.95f});
    messages.pfErrorMessage = ToastTemplate("ErrorMessage", {0.18f, 0.18f, 0.22f, 0.95f});
    messages.gemRequiredLS = {"Messages", "gemRequired", {}};
    messages.goldRequiredLS = {"Messages", "goldRequired", {}};
}

glm::vec4 SceneColour(core::ESceneName scene) {
    switch (scene) {
        case core::ESceneName::LoadingScene:
            return {0.11f, 0.14f, 0.24f, 1.0f};
        case core::ESceneName::MenuScene:
            return {0.13f, 0.27f, 0.20f, 1.0f};
        case core::ESceneName::GameScene:
            return {0.27f, 0.16f, 0.12f, 0.0f};  // the battlefield shows through
    }
    // Opaque black for a value outside the three scenes.
    return {0, 0, 0, 1};
}

void BuildInterface(eng::World& world, core::ESceneName scene) {
    // The scene's name also forms the title's entry, so a new scene needs its name followed by
    // "Title" in the "Screens" table. The subtitle is the same entry for all scenes.
    const std::string name(core::SceneName(scene));
    eng::Object& interface = ScreenCanvas(world, name + "Canvas", nullptr, kInterfaceOrder);
    interface.Add<eng::ui::InputGroup>();
    eng::Object& pages = Stretched(world, "Pages", &interface);
    eng::Object& placeholder = Panel(world, name + "Page", &pages, SceneColour(scene));
    placeholder.Add<eng::ui::InputGroup>();
    const glm::vec4 light{0.96f, 0.93f, 0.84f, 1.0f};
    Label(world, "Title", placeholder, 0.62f, 96, light, {"Screens", name + "Title", {}});
    Label(world, "Subtitle", placeholder, 0.45f, 40, {light.r, light.g, light.b, 0.8f},
          {"Screens", "placeholder", {}});
    placeholder.Add<ui::PlaceholderPage>();
    // The manager is given the object that holds the pages, so a page that replaces the
    // placeholder belongs under "Pages" as well.
    interface.Add<ui::GUIManager>().pageParent = &pages;
    interface.Add<ui::GUIAssets>();
}

void BuildAudio(eng::World& world, core::ESceneName scene) {
    eng::Object& audio = world.Create("Audio");
    eng::Object& musicSource = world.Create("MusicSource", &audio);
    auto& source = musicSource.Add<eng::AudioSource>();
    source.outputGroup = "Music";
    audio.Add<core::MusicManager>().musicSource = &source;
    audio.Add<core::SoundFXManager>();
    audio.Add<core::MixerAudioManager>();
    // The loading scene gets the managers and the music source but no emitter, so it asks for no
    // music.
    if (scene == core::ESceneName::LoadingScene) return;
    // A world without the audio service simply goes without the music emitter.
    if (const auto* sound = world.Find<eng::Audio>()) {
        auto& emitter = world.Create("Music", &audio).Add<core::MusicEmitter>();
        emitter.audioClip = sound->FindClip("music_loop");
        emitter.volume = 0.6f;
    }
}

}  // namespace

// Returns the kept root. It should run once per game, since a second call would make a second set
// of services and another curtain.
eng::Object& BuildSession(eng::World& world) {
    eng::Object& kept = world.Create("Session");
    kept.Add<core::KeepAcrossScenes>();
    // At once as well: a battle started straight after (StartBattle) loads before the first frame.
    kept.KeepAcrossLoads();
    kept.Add<core::HapticsReceiver>();
    auto& session = kept.Add<core::SessionManager>();
    // The cloud bridge before the save controller, which hands it every save.
    auto& cloudBridge = kept.Add<cloud::CloudManager>();
    // The session is created before the bridge so that its address is there to bind: a refreshed
    // cloud session then refreshes the game's.
    cloudBridge.OnSessionRefreshed.AddBound(&session, [s = &session] { s->RefreshSession(); });
    kept.Add<core::SaveController>();
    kept.Add<core::GameData>();
    kept.Add<cloud::AuthenticationManager>();
    kept.Add<ads::GoogleMobileAdsController>();
    kept.Add<cloud::PlayFabEvents>();
    kept.Add<cloud::FacebookController>();
    BuildCurtain(world, kept);
    return kept;
}

// Takes out each direct child that has a ui::Page, not just the placeholder, so call it before
// adding the scene's own pages. The page is made inactive first, so it stops showing whenever the
// destruction itself takes effect.
void RemovePlaceholderPage(eng::Object& pages) {
    for (eng::Object* child : pages.Children())
        if (child->Get<ui::Page>()) {
            child->SetActive(false);
            pages.GetWorld().Destroy(*child);
        }
}

// The session comes first so its services exist before the loading scene's interface is made. Any
// other scene relies on a session made earlier, by the loading scene or by a direct call to
// BuildSession.
void BuildFramework(eng::World& world, core::ESceneName scene) {
    if (scene == core::ESceneName::LoadingScene) BuildSession(world);
    BuildInterface(world, scene);
    BuildMessages(world);
    BuildAudio(world, scene);
    BuildDevelopmentOverlays(world);
}

}  // namespace content
