/*
 * Builds the loading scene's page in code and hands the page component the parts it drives.
 * BuildLoadingPage finds the scene's page holder, clears its placeholder, and creates the veil,
 * title, bar and version line as children of one page object. The page component has to exist
 * before the bar is built, because LoadingBar writes its percent text and smooth slider straight
 * into it. The legal popup is not created with the page: the page gets a template for it and an
 * empty parent object to put it under.
 */
#include "content/interface/LoadingPage.h"

#include <string>

#include "content/interface/Elements.h"
#include "content/interface/Framework.h"
#include "engine/platform/Device.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/LoadingScene/LegalPopup.h"
#include "game/Scripts/Canvas/LoadingScene/LoadingPage.h"
#include "game/Scripts/Canvas/Widgets/SmoothSlider.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

namespace {

constexpr glm::vec4 kTitleShadow{0.16f, 0.07f, 0.02f, 0.9f};
constexpr glm::vec4 kLight{0.96f, 0.93f, 0.84f, 1};
constexpr glm::vec4 kLink{0.55f, 0.74f, 1.0f, 1};

eng::loc::LocalizedString Loading(const char* entry) {
    return {"Loading", entry, {}};
}

eng::Object& Child(eng::Object& parent, const std::string& name) {
    return parent.GetWorld().Create(name, &parent);
}

// Longer texts (other languages) shrink to stay on one line.
eng::ui::Text& FitOnOneLine(eng::ui::Text& text, int smallest) {
    // The size the text has now becomes its upper limit, so the font size must be set before this
    // call. A label made at 34 with `smallest` 22 can take any size from 22 to 34.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = smallest;
    text.resizeTextMaxSize = text.fontSize;
    return text;
}

// A dark veil over the top and the bottom of the view, so the name and the bar read on any scene.
void Veil(eng::Object& page) {
    // Many thin bands, so the fade shows no steps.
    constexpr int kSteps = 34;
    for (int i = 0; i < kSteps; ++i) {
        // Alpha falls in a straight line from the screen's edge inwards: 0.5 for band 0, 0.25 for
        // band 17, about 0.015 for band 33. The 34 bands of 10 units reach 340 units into the
        // view, and the bottom ones are 0.2 darker throughout.
        const float alpha = 0.5f * (1.0f - static_cast<float>(i) / kSteps);
        const float height = 10;
        eng::Object& top = Child(page, "VeilTop");
        Place(top, {0.5f, 1}, {0, -height * static_cast<float>(i)}, {1920, height}, {0.5f, 1});
        Picture(top, {0.03f, 0.03f, 0.08f, alpha});
        eng::Object& bottom = Child(page, "VeilBottom");
        Place(bottom, {0.5f, 0}, {0, height * static_cast<float>(i)}, {1920, height}, {0.5f, 0});
        Picture(bottom, {0.03f, 0.03f, 0.08f, alpha + 0.2f});
    }
}

// The game's name in gold over a soft shadow, with its line below.
void TitleBlock(eng::World& world, eng::Object& page) {
    eng::Object& block = Child(page, "Title");
    Place(block, {0.5f, 1}, {0, -60}, {1400, 360}, {0.5f, 1});
    // The shadow is created before the gold name so that it lies beneath it. Its offset of (8, 34)
    // against the name's (0, 42) puts it 8 units to the right and 8 down; move both together or
    // the shadow drifts.
    eng::Object& shadow = Child(block, "Shadow");
    Place(shadow, {0.5f, 0.5f}, {8, 34}, {1400, 220});
    Localize(Label(world, shadow, "Text", "", 190), Loading("title")).color = kTitleShadow;
    eng::Object& name = Child(block, "Name");
    Place(name, {0.5f, 0.5f}, {0, 42}, {1400, 220});
    Localize(Label(world, name, "Text", "", 190), Loading("title")).color = kGold;
    // The tween sits on the gold name alone. The shadow is a sibling, not a child, so it keeps its
    // size while the name swells over it.
    auto& breathe = Pulse(name, 1.03f, 1.6f);
    breathe.loopAmount = -1;
    breathe.ease = eng::Ease::InOutSine;
    breathe.startOnEnable = true;
    eng::Object& rule = Child(block, "Rule");
    Place(rule, {0.5f, 0.5f}, {0, -78}, {620, 4});
    Picture(rule, {kGold.r, kGold.g, kGold.b, 0.7f});
    eng::Object& tagline = Child(block, "Tagline");
    Place(tagline, {0.5f, 0.5f}, {0, -130}, {1400, 70});
    Localize(Label(world, tagline, "Text", "", 46), Loading("tagline")).color = kLight;
}

// The bar near the bottom, its label above it and the percent beside it.
void LoadingBar(eng::World& world, eng::Object& page, core::LoadingPage& loading) {
    // The group is 110 units high: the texts take 44 at the top and the frame 46 at the bottom,
    // which leaves 20 between them.
    eng::Object& group = Child(page, "LoadingBar");
    Place(group, {0.5f, 0}, {0, 120}, {1100, 110}, {0.5f, 0});
    eng::Object& label = Child(group, "Label");
    Place(label, {0, 1}, {0, 0}, {600, 44}, {0, 1});
    Localize(Label(world, label, "Text", "", 32, eng::ui::TextAnchor::MiddleLeft), Loading("loading")).color =
        kMuted;
    eng::Object& percent = Child(group, "Percent");
    Place(percent, {1, 1}, {0, 0}, {200, 44}, {1, 1});
    // The page keeps a pointer to this text, so the label must live as long as the page does. "0%"
    // is what it shows until the page writes a value.
    loading.loadindValueText = &Label(world, percent, "Text", "0%", 32, eng::ui::TextAnchor::MiddleRight);
    eng::Object& frame = Child(group, "Frame");
    Place(frame, {0.5f, 0}, {0, 0}, {1100, 46}, {0.5f, 0});
    Picture(frame, {kGold.r, kGold.g, kGold.b, 0.8f});
    eng::Object& track = Child(frame, "Track");
    // The track is 8 units smaller than the frame both ways, so 4 units of gold show around it as
    // a border.
    Place(track, {0.5f, 0.5f}, {0, 0}, {1092, 38});
    eng::ui::Image* fill = nullptr;
    eng::ui::Slider& slider = Bar(world, track, kGold, 1, &fill);
    // The page is given this component and not the slider itself, so progress reaches the bar
    // through the smoothing step.
    auto& smooth = group.Add<ui::SmoothSlider>();
    smooth.slider = &slider;
    smooth.speed = 0.9f;
    smooth.delay = 0;
    loading.smoothSlider = &smooth;
}

void VersionLine(eng::World& world, eng::Object& page) {
    const auto* device = world.Find<eng::Device>();
    // Without a device in the world, or with an empty version, no object is created at all, so no
    // bare "v" appears.
    if (!device || device->Version().empty()) return;
    eng::Object& line = Child(page, "Version");
    Place(line, {1, 0}, {-30, 20}, {400, 40}, {1, 0});
    Label(world, line, "Text", "v" + device->Version(), 26, eng::ui::TextAnchor::MiddleRight).color = {
        kMuted.r, kMuted.g, kMuted.b, 0.7f};
}

// Makes a link of the legal popup, `x` units from the middle of the parent's bottom edge. It comes
// back without a click handler, which the caller adds.
eng::ui::Button& LinkButton(eng::Object& parent, const char* name, const char* entry, float x) {
    eng::World& world = parent.GetWorld();
    eng::Object& o = Child(parent, name);
    Place(o, {0.5f, 0}, {x, 200}, {400, 70}, {0.5f, 0});
    // The almost clear plate is there to take taps over the whole 400 x 70 area, not just on the
    // letters.
    Picture(o, {1, 1, 1, 0.06f}, {}, true);
    eng::ui::Text& text = FitOnOneLine(Localize(Label(world, o, "Text", "", 34), Loading(entry)), 22);
    text.color = kLink;
    // Keeps 24 units of the width free, so a long translation shrinks before it reaches the
    // plate's edges.
    text.Owner().Get<eng::ui::RectTransform>()->sizeDelta = {-24, 0};
    eng::Object& underline = Child(o, "Underline");
    Place(underline, {0.5f, 0}, {0, 10}, {300, 3}, {0.5f, 0});
    Picture(underline, {kLink.r, kLink.g, kLink.b, 0.6f});
    return o.Add<eng::ui::Button>();
}

}  // namespace

eng::TemplateRef LegalPopupTemplate() {
    return eng::MakeTemplate("LegalPopup", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Stretch(root);
        root.Add<eng::ui::InputGroup>();
        Picture(root, {0, 0, 0, 0.55f}, {}, true);  // the page behind takes no taps
        // The border is 12 units larger than the panel inside it, which shows as a 6 unit gold
        // frame. The opening tween is on the border, so everything in it scales together while the
        // shade on the root covers the full view from the start.
        eng::Object& border = Child(root, "Border");
        Place(border, {0.5f, 0.5f}, {0, -20}, {1112, 712});
        Picture(border, kGold);
        auto& pop = border.Add<selvane::keldwyn::tween::ScaleTween>();
        pop.startValue = 0.85f;
        pop.endValue = 1;
        pop.duration = 0.3f;
        pop.ease = eng::Ease::OutBack;
        pop.startOnEnable = true;
        eng::Object& panel = Child(border, "Panel");
        Place(panel, {0.5f, 0.5f}, {0, 0}, {1100, 700});
        Picture(panel, kPanelFill, {}, true);
        eng::Object& ribbon = Child(panel, "Ribbon");
        Place(ribbon, {0.5f, 1}, {0, 10}, {760, 110});
        Picture(ribbon, kGold);
        eng::ui::Text& title =
            FitOnOneLine(Localize(Label(world, ribbon, "Title", "", 60), Loading("legalTitle")), 32);
        title.color = {0.30f, 0.17f, 0.03f, 1};
        title.Owner().Get<eng::ui::RectTransform>()->sizeDelta = {-40, 0};
        eng::Object& body = Child(panel, "Text");
        Place(body, {0.5f, 1}, {0, -140}, {960, 170}, {0.5f, 1});
        eng::ui::Text& text = Localize(Label(world, body, "Text", "", 38), Loading("legalText"));
        text.lineSpacing = 1.15f;
        eng::Object& note = Child(panel, "Note");
        Place(note, {0.5f, 1}, {0, -322}, {960, 80}, {0.5f, 1});
        Localize(Label(world, note, "Text", "", 28), Loading("legalNote")).color = kMuted;

        auto& popup = root.Add<ui::LegalPopup>();
        // The click handlers run long after this builder has returned, so they hold their own copy
        // of the reference instead of capturing a local by reference.
        const eng::Ref<ui::LegalPopup> self = &popup;
        LinkButton(panel, "TermsButton", "terms", -230).onClick.Add(&popup, [self] {
            self->OpenTermsOfServiceUrl();
        });
        LinkButton(panel, "PrivacyButton", "privacy", 230).onClick.Add(&popup, [self] {
            self->OpenPrivacyPolicyUrl();
        });
        // The button covers 50 to 160 units above the panel's bottom and the links 200 to 270.
        // Making it taller eats into the 40 units between them.
        eng::Object& go = Child(panel, "ContinueButton");
        Place(go, {0.5f, 0}, {0, 50}, {460, 110}, {0.5f, 0});
        Picture(go, kGreen, {}, true);
        FitOnOneLine(Localize(Label(world, go, "Text", "", 52), Loading("continue")), 30);
        go.Add<eng::ui::Button>().onClick.Add(&popup, [self] { self->OnContinueBtnClicked(); });
    });
}

void BuildLoadingPage(eng::World& world) {
    // Both objects are looked up by name, so renaming either in the scene ends in the error below,
    // with the placeholder page left as it was.
    eng::Object* interface = world.FindObject("LoadingSceneCanvas");
    eng::Object* pages = interface ? interface->Find("Pages") : nullptr;
    if (!pages) {
        eng::Log::Error("The loading scene has no interface root with pages; no loading page");
        return;
    }
    RemovePlaceholderPage(*pages);
    eng::Object& pageObject = world.Create("LoadingPage", pages);
    Stretch(pageObject);
    pageObject.Add<eng::ui::InputGroup>();
    Veil(pageObject);
    TitleBlock(world, pageObject);
    auto& page = pageObject.Add<core::LoadingPage>();
    LoadingBar(world, pageObject, page);
    VersionLine(world, pageObject);
    page.pfLegalPopup = LegalPopupTemplate();
    // Created last so that popups lie above the page's other children.
    eng::Object& popups = world.Create("Popups", &pageObject);
    Stretch(popups);
    page.popupParent = &popups;
}

}  // namespace content
