/*
 * Builds the object trees of the settings popup and of the language popup, and registers the flag
 * templates. The popup component goes on the root before the controls that need it: they call its
 * methods on a tap, and its fields point back at the toggles and texts it works with. The language
 * button differs, as its taps go to a chooser component on the button itself, which carries the
 * language popup's template, which in turn carries the template of a list entry. Flags take a
 * separate path through AddFlags into the asset catalogue, under their language code.
 */
#include "content/interface/Settings.h"

#include <array>
#include <string>

#include "content/interface/MenuStyle.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Layout.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/FlagWidget.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguagePopup.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/Language/LanguageSelectionBtn.h"
#include "game/Scripts/Canvas/MenuScene/SettingsPopup/SettingsPopup.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

#if KELDWYN_DEVELOPMENT
// Added to the panel's base height of 800, so a development build has a panel 910 high.
constexpr float kDevelopmentRow = 110;  // the development actions' row above the player id
#else
// Zero keeps the height expression in SettingsPopupTemplate the same for both builds, and the
// panel stays at 800.
constexpr float kDevelopmentRow = 0;
#endif

// Where the legal and help pages of the game are.
constexpr const char* kPrivacyPolicyUrl = "https://keldwyn.example.org/privacy";
constexpr const char* kTermsOfServiceUrl = "https://keldwyn.example.org/terms";
constexpr const char* kSupportUrl = "https://keldwyn.example.org/support";

// Plain character pointers are enough here because they point at literals, which live as long as
// the program.
struct FlagLook {
    const char* code;
    const char* icon;
};
// AddFlags makes one template per entry, in this order. The code and the picture name are separate
// strings because their case differs: "fr" gives a template named "Flagfr" that shows the picture
// "FlagFR".
constexpr std::array<FlagLook, 2> kFlags{{{"en", "FlagEN"}, {"fr", "FlagFR"}}};

// Names an entry of the Settings table without arguments. A text that needs an argument, such as
// the version, is written out in full where it is used.
eng::loc::LocalizedString Settings(std::string entry) {
    return {"Settings", std::move(entry), {}};
}

// A switch: a green pill with its knob on the right when on, a grey one with the knob on the left
// when off; a tap flips it.
ui::ToggleWidget& Switch(eng::Object& row) {
    // The radius of 38 is half the height of 76, which rounds the ends into a pill. Changing the
    // height means changing the radius with it, here and in the faces.
    eng::Object& o = Element(row, "Switch", {1, 0.5f}, {-20, 0}, {170, 76}, {1, 0.5f});
    Fill(o, colour::Edge, 38, true);
    auto& toggle = o.Add<ui::ToggleWidget>();
    o.Add<eng::ui::Button>().onClick.Add(&toggle, [t = &toggle] { t->ChangeState(); });
    // Builds one look of the switch, inset by 4, so it is 162 by 68 and its radius of 34 is again
    // half the height. With the knob at 47 its right edge is at 77, 4 short of the face's edge at
    // 81. Its left edge at 17 clears the label, which ends at 15. The off face mirrors these
    // numbers.
    const auto face = [&o](const char* name, glm::vec4 colour, float knobX, const char* label, float labelX) {
        eng::Object& f = Stretched(o, name, 4);
        Fill(f, colour, 34);
        Fill(Element(f, "Knob", {0.5f, 0.5f}, {knobX, 0}, {60, 60}), colour::Text, 30);
        Caption(Element(f, "Label", {0.5f, 0.5f}, {labelX, 0}, {90, 50}), font::Small, Settings(label));
        return &f;
    };
    // Both faces are built in full and neither is hidden here; the toggle receives them through
    // these two fields to choose between them.
    toggle.onGO = face("On", colour::Green, 47, "on", -30);
    toggle.offGO = face("Off", colour::PanelLight, -47, "off", 30);
    return toggle;
}

// A row of the switches: the setting's picture and name, its switch at the right.
ui::ToggleWidget& SwitchRow(eng::Object& column, const std::string& name, int index, const char* icon,
                            void (ui::SettingsPopup::*changed)(bool), ui::SettingsPopup& popup) {
    // Rows are 108 high and 124 apart, which leaves a gap of 16. Index 3 puts the centre at -428
    // and the lower edge at -482, inside the column's 520; a fifth row would not fit.
    eng::Object& row =
        Element(column, name, {0.5f, 1}, {0, -56 - 124.0f * static_cast<float>(index)}, {620, 108});
    Fill(row, colour::Well, radius::Medium);
    Icon(Element(row, "Icon", {0, 0.5f}, {20, 0}, {76, 76}, {0, 0.5f}), icon);
    // The name serves both as the object's name and as the entry in the Settings table, so
    // renaming a row also changes which text it looks up.
    Caption(Element(row, "Label", {0, 0.5f}, {116, 0}, {300, 60}, {0, 0.5f}), font::Large, Settings(name),
            colour::Text, eng::ui::TextAnchor::MiddleLeft);
    ui::ToggleWidget& toggle = Switch(row);
    // The member pointer lets one function serve all four settings. It listens to the toggle's
    // state event and not to the tap, so the popup receives the new value itself.
    toggle.OnStateChangedEvent.Add(&popup, [p = &popup, changed](bool on) { (p->*changed)(on); });
    return toggle;
}

// A wide button of the right column with a picture and a label.
eng::ui::Button& ActionButton(eng::Object& column, const std::string& name, float y, const char* icon,
                              glm::vec4 colour) {
    // The height is measured from the column's top to the button's centre. Callers step by 110,
    // which leaves 18 between buttons 92 high.
    auto& button = PlateButton(column, name, {0.5f, 1}, {0, y}, {560, 92}, colour);
    // The contents go into the plate's "Body" child. The result of Find is used at once, so
    // PlateButton has to provide a child of exactly that name.
    eng::Object& body = *button.Owner().Find("Body");
    Icon(Element(body, "Icon", {0, 0.5f}, {18, 0}, {70, 70}, {0, 0.5f}), icon);
    Caption(Element(body, "Label", {0, 0.5f}, {104, 0}, {440, 60}, {0, 0.5f}), font::Body, Settings(name),
            colour::Text, eng::ui::TextAnchor::MiddleLeft);
    // The click is left open: the caller adds its own handler to the returned button.
    return button;
}

// A language of the list: its frame lights up when selected, with a check at the right.
eng::TemplateRef LanguageEntryTemplate() {
    return eng::MakeTemplate("LanguageSlotWidget", [](eng::Object& root) {
        Rect(root).sizeDelta = {640, 112};
        Fill(root, {0, 0, 0, 0}, 0, true);
        auto& entry = root.Add<ui::LanguageSlotWidget>();
        root.Add<eng::ui::Button>();
        eng::Object& frame = Stretched(root, "Frame");
        entry.frameImg = &Card(frame, colour::PanelLight, radius::Medium);
        entry.selectedColor = colour::Gold;
        entry.defaultColor = colour::Edge;
        eng::Object& flag = Element(root, "Flag", {0, 0.5f}, {24, 0}, {120, 96}, {0, 0.5f});
        // The holder stays without a picture here. Flag templates stretch over their parent, so a
        // flag placed in it takes the size of 120 by 96.
        entry.flagParent = &flag;
        entry.languageTxt = &Caption(Element(root, "Name", {0, 0.5f}, {170, 0}, {340, 64}, {0, 0.5f}),
                                     font::Large, colour::Text, eng::ui::TextAnchor::MiddleLeft);
        eng::Object& check = Element(root, "Check", {1, 0.5f}, {-24, 0}, {72, 72}, {1, 0.5f});
        Icon(check, "Check");
        entry.selectIcon = &check;
    });
}

eng::TemplateRef LanguagePopupTemplate() {
    return eng::MakeTemplate("LanguagePopup", [](eng::Object& root) {
        Rect(root).Stretch();
        root.Add<eng::ui::InputGroup>();
        Fill(root, colour::Shade, 0, true);
        eng::Object& panel =
            Plate(root, "Panel", {0.5f, 0.5f}, {0, 0}, {760, 480}, colour::Panel, radius::Large);
        Caption(Element(panel, "Title", {0.5f, 1}, {0, -30}, {600, 76}, {0.5f, 1}), font::Title,
                Settings("language"), colour::Gold);
        // Two entries of 112 with a spacing of 18 take 242 of the 320 units. A third would need
        // 372, so a longer list of languages calls for a taller list and panel.
        eng::Object& list = Element(panel, "Languages", {0.5f, 1}, {0, -130}, {640, 320}, {0.5f, 1});
        auto& layout = list.Add<eng::ui::VerticalLayoutGroup>();
        layout.spacing = 18;
        // With expansion off, the spare height is not shared out among the entries and they stay
        // together at the top.
        layout.childForceExpandHeight = false;
        layout.childForceExpandWidth = false;
        layout.childAlignment = eng::ui::TextAnchor::UpperCenter;
        // Added once the list exists, because a field points at it, and before CloseButton, which
        // takes the popup.
        auto& popup = root.Add<ui::LanguagePopup>();
        popup.languageSlotWidgetParent = &list;
        popup.pfLanguageSlotWidget = LanguageEntryTemplate();
        CloseButton(panel, popup);
    });
}

// Can be called in both builds: without the development flag the body is empty, and the attributes
// keep the unused parameters from raising warnings.
void BuildDevelopmentActions([[maybe_unused]] eng::Object& panel, [[maybe_unused]] ui::SettingsPopup& popup) {
#if KELDWYN_DEVELOPMENT
    // The lower edge at 144 leaves 20 above the player id row, which reaches from 40 to 124.
    eng::Object& row = Element(panel, "Development", {0.5f, 0}, {0, 144}, {1240, 84}, {0.5f, 0});
    struct Action {
        const char* name;
        void (ui::SettingsPopup::*run)();
    };
    // Each name is the button's object name and its Settings entry at once, paired with the popup
    // method that the button runs.
    const std::array<Action, 4> actions{{{"devReset", &ui::SettingsPopup::ResetSave},
                                         {"devGold", &ui::SettingsPopup::GiveGold},
                                         {"devGems", &ui::SettingsPopup::GiveGem},
                                         {"devLevel", &ui::SettingsPopup::AddLevel}}};
    // The centres fall at -465, -155, 155 and 465, so four buttons of 290 sit evenly round the
    // middle with 20 between them. The start of -465 holds for four only; another action needs a
    // new start and step.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        auto& button = PlateButton(row, actions[i].name, {0.5f, 0.5f},
                                   {-465 + 310.0f * static_cast<float>(i), 0}, {290, 76}, colour::Blue);
        Caption(Stretched(*button.Owner().Find("Body"), "Label"), font::Small, Settings(actions[i].name));
        // The method pointer is copied into the handler because the table is a local that is gone
        // by the time of a tap.
        button.onClick.Add(&popup, [p = &popup, run = actions[i].run] { (p->*run)(); });
    }
#endif
}

}  // namespace

// Entries are appended without a look for an existing code, so a second call on the same catalogue
// would list the languages twice.
void AddFlags(ui::GUIAssets& assets) {
    for (const FlagLook& look : kFlags) {
        // Owned copies, which the builder captures by value, so the template does not depend on
        // the loop's variables.
        const std::string code = look.code;
        const std::string icon = look.icon;
        assets.FlagWidgets.push_back({code, eng::MakeTemplate("Flag" + code, [code, icon](eng::Object& root) {
                                          Rect(root).Stretch();
                                          Icon(root, icon);
                                          // The code is kept on the flag as well as in the
                                          // catalogue entry, so a placed flag can still tell its
                                          // language.
                                          root.Add<ui::FlagWidget>().languageCode = code;
                                      })});
    }
}

eng::TemplateRef SettingsPopupTemplate() {
    return eng::MakeTemplate("SettingsPopup", [](eng::Object& root) {
        Rect(root).Stretch();
        root.Add<eng::ui::InputGroup>();
        Fill(root, colour::Shade, 0, true);
        // Comes before the panel's contents because the rows and buttons below take a reference to
        // it.
        auto& popup = root.Add<ui::SettingsPopup>();
        popup.privacyPolicyUrl = kPrivacyPolicyUrl;
        popup.termsOfServiceUrl = kTermsOfServiceUrl;
        popup.supportUrl = kSupportUrl;
        // The columns hang from the top and end at 640, while the id row and version stand at the
        // bottom. At 800 that leaves 160 below the columns, too little for a development row that
        // reaches up to 228; the added 110 makes it 270.
        eng::Object& panel = Plate(root, "Panel", {0.5f, 0.5f}, {0, 0}, {1340, 800 + kDevelopmentRow},
                                   colour::Panel, radius::Large);
        Caption(Element(panel, "Title", {0.5f, 1}, {0, -28}, {700, 76}, {0.5f, 1}), font::Title,
                {"Home", "settings", {}}, colour::Gold);
        CloseButton(panel, popup);

        eng::Object& left = Element(panel, "Switches", {0, 1}, {40, -120}, {640, 520}, {0, 1});
        // The link runs both ways: the popup keeps the toggle's address, and the toggle reports
        // changes to the given method. The index only sets the row's place.
        popup.sounds =
            &SwitchRow(left, "sounds", 0, "Sound", &ui::SettingsPopup::OnSoundsStateChanged, popup);
        popup.musics =
            &SwitchRow(left, "musics", 1, "Music", &ui::SettingsPopup::onMusicsStateChanged, popup);
        popup.vibrations = &SwitchRow(left, "vibrations", 2, "Vibration",
                                      &ui::SettingsPopup::OnVibrationStateChanged, popup);
        popup.performance = &SwitchRow(left, "performance", 3, "Performance",
                                       &ui::SettingsPopup::OnPerformanceStateChanged, popup);

        // Margins of 40 and widths of 640 and 600 use 1320 of the panel's 1340, which leaves 20
        // between the columns.
        eng::Object& right = Element(panel, "Actions", {1, 1}, {-40, -120}, {600, 520}, {1, 1});
        // The language button: the selected language's flag and name.
        auto& language = PlateButton(right, "Language", {0.5f, 1}, {0, -52}, {560, 92}, colour::PanelLight);
        eng::Object& languageBody = *language.Owner().Find("Body");
        // Sits on the button's own object, so it lives and goes with the button that calls it.
        auto& chooser = language.Owner().Add<core::LanguageSelectionBtn>();
        chooser.flagParent = &Element(languageBody, "Flag", {0, 0.5f}, {14, 0}, {96, 78}, {0, 0.5f});
        chooser.languageTxt =
            &Caption(Element(languageBody, "Name", {0, 0.5f}, {126, 0}, {410, 60}, {0, 0.5f}), font::Large,
                     colour::Text, eng::ui::TextAnchor::MiddleLeft);
        chooser.pfLanguagePopup = LanguagePopupTemplate();
        language.onClick.Add(&chooser, [c = &chooser] { c->BtnClicked(); });

        ActionButton(right, "tutorial", -162, "Replay", colour::Green).onClick.Add(&popup, [p = &popup] {
            p->StartTuto();
        });
        ActionButton(right, "privacyPolicy", -272, "Shield", colour::PanelLight)
            .onClick.Add(&popup, [p = &popup] { p->OpenPrivacyPolicyUrl(); });
        ActionButton(right, "termsOfService", -382, "Shield", colour::PanelLight)
            .onClick.Add(&popup, [p = &popup] { p->OpenTermsOfServiceUrl(); });
        // Two narrow buttons share the last line: 272 wide at -144 and 144, they span -280 to 280,
        // the same 560 as the buttons above, with 16 between them.
        auto& support = PlateButton(right, "support", {0.5f, 1}, {-144, -492}, {272, 92}, colour::PanelLight);
        Caption(Stretched(*support.Owner().Find("Body"), "Label"), font::Body, Settings("support"));
        support.onClick.Add(&popup, [p = &popup] { p->OpenSupportUrl(); });
        auto& ads = PlateButton(right, "adsPrivacy", {0.5f, 1}, {144, -492}, {272, 92}, colour::PanelLight);
        Caption(Stretched(*ads.Owner().Find("Body"), "Label"), font::Body, Settings("adsPrivacy"));
        ads.onClick.Add(&popup, [p = &popup] { p->OpenPrivacyOptions(); });

        // The player id with its copy button, and the version.
        eng::Object& idRow = Element(panel, "PlayerIdRow", {0, 0}, {40, 40}, {860, 84}, {0, 0});
        Fill(idRow, colour::Well, radius::Medium);
        // Made without a text; the popup gets the caption's address to write the id into.
        popup.playerId = &Caption(Element(idRow, "PlayerId", {0, 0.5f}, {24, 0}, {700, 56}, {0, 0.5f}),
                                  font::Body, colour::TextMuted, eng::ui::TextAnchor::MiddleLeft);
        auto& copy = PlateButton(idRow, "Copy", {1, 0.5f}, {-10, 0}, {72, 64}, colour::Blue, radius::Small);
        Icon(Element(*copy.Owner().Find("Body"), "Icon", {0.5f, 0.5f}, {0, 0}, {52, 52}), "Copy");
        copy.onClick.Add(&popup, [p = &popup] { p->CopyPlayerId(); });
        eng::Object& version = Element(panel, "Version", {1, 0}, {-40, 54}, {400, 56}, {1, 0});
        Caption(version, font::Body, {"Settings", "version", {{"0", std::string()}}}, colour::TextMuted,
                eng::ui::TextAnchor::MiddleRight);
        // Caption was given a localized text, so the object now carries the binder that this picks
        // up. Taken before the Caption call there would be nothing to find.
        popup.versionLSE = version.Get<eng::loc::LocalizedText>();

        BuildDevelopmentActions(panel, popup);
    });
}

}  // namespace content
