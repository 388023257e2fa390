/*
 * Builds the templates of the home's three gift popups (benedictions, daily rewards, lucky wheel)
 * from the game's gift data and stores them in the HomeFeatures it is given. BuildGiftPopups is
 * the way in; the layout itself is done in the closures handed to MakeTemplate, which fill the
 * root they receive. A closure adds the popup component, lets PopupFrame build the shared
 * surroundings, then adds its cards, days or segments and gives the popup and its slots references
 * to the parts. Ad buttons report through a watcher's reward event, not through their own click.
 */
#include <cmath>
#include <string>

#include "content/interface/Elements.h"
#include "content/interface/HomeTabs.h"
#include "content/interface/MenuStyle.h"
#include "engine/audio/Audio.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionSlot.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Benedictions/BenedictionsPopup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/DailyReward/DailyRewardPopup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/LuckyWheel/LuckyWheelPopup.h"
#include "game/Scripts/Cloud/Admob/RewardedAdsBtn.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

constexpr glm::vec4 kAdPurple{0.55f, 0.33f, 0.86f, 1};
constexpr glm::vec4 kClaimed{0.02f, 0.03f, 0.07f, 0.6f};

// Binds an entry to the "Gifts" table. Popup titles do not come this way: PopupFrame looks them up
// in "Home", and Countdown uses "Timers".
eng::loc::LocalizedString Gifts(std::string entry, eng::loc::Arguments arguments = {}) {
    return {"Gifts", std::move(entry), std::move(arguments)};
}

// The frame every gift popup shares: the shade that takes the taps behind it, the panel with its
// picture and title, and the close button in its corner. Returns the panel's body.
eng::Object& PopupFrame(eng::Object& root, ui::Popup& popup, glm::vec2 size, const std::string& icon,
                        const std::string& titleEntry) {
    Rect(root).Stretch();
    root.Add<eng::ui::InputGroup>();
    Fill(root, colour::Shade, 0, true);
    eng::Object& panel = Plate(root, "Panel", {0.5f, 0.5f}, {0, -20}, size, colour::Panel, radius::Large);
    Icon(Element(panel, "Picture", {0.5f, 1}, {0, 30}, {150, 150}, {0.5f, 0.5f}), icon);
    Caption(Element(panel, "Title", {0.5f, 1}, {0, -84}, {size.x - 240, 70}), font::Title,
            {"Home", titleEntry, {}});
    auto& close = PlateButton(panel, "Close", {1, 1}, {-56, -56}, {84, 84}, colour::Red, 42);
    Icon(Element(*close.Owner().Find("Body"), "Cross", {0.5f, 0.5f}, {0, 0}, {52, 52}), "Close");
    close.onClick.Add(&popup, [p = &popup] { p->Close(); });
    return panel;
}

// A rewarded-ad button's watcher, under the button it listens to.
ui::RewardedAdsBtn& RewardedAd(eng::ui::Button& button) {
    // Creates only the watcher and its no-ads text. The caller still has to bind OnRewardEvent,
    // where the benediction card and the wheel attach what the ad pays for.
    auto& ad = button.GetWorld().Create("RewardedAd", &button.Owner()).Add<ui::RewardedAdsBtn>();
    ad.noAdsLS = Gifts("noAds");
    return ad;
}

core::AutoTextTimer& Countdown(eng::Object& o, int size) {
    // The timer and the text it writes sit on the same object, so a caller can keep the returned
    // timer, as the wheel does, or fetch it from the object, as BenedictionCard does.
    auto& timer = o.Add<core::AutoTextTimer>();
    timer.timerText = &Caption(o, size);
    timer.secondsTimerLS = {"Timers", "seconds", {}};
    timer.minutesTimerLS = {"Timers", "minutes", {}};
    timer.hoursTimerLS = {"Timers", "hours", {}};
    timer.daysTimerLS = {"Timers", "days", {}};
    return timer;
}

core::SoundFXEmitter* Sound(eng::Object& parent, const std::string& name, const char* clip, float pitch = 1) {
    // The lookup comes before the object is created, so a world without audio gets no idle sound
    // object. The result is then null, and callers test it before storing it.
    const auto* audio = parent.GetWorld().Find<eng::Audio>();
    if (!audio) return nullptr;
    auto& emitter = parent.GetWorld().Create(name, &parent).Add<core::SoundFXEmitter>();
    emitter.audioClip = audio->FindClip(clip);
    emitter.pitch = pitch;
    emitter.volume = 0.8f;
    return &emitter;
}

// The entry does three jobs: it names the card's object, is the key of its title and, with "Line"
// added, the key of its description. "benedictionGold" therefore goes with "benedictionGoldLine".
struct BenedictionLook {
    const char* icon;
    const char* entry;
    glm::vec4 colour;
};

BenedictionLook LookOf(int kind) {
    switch (kind) {
        case 1:
            return {"GoldCoin", "benedictionGold", colour::Gold};
        case 2:
            return {"Sword", "benedictionAttack", colour::Red};
        default:
            return {"Heart", "benedictionHealth", colour::Green};
    }
}

// One benediction: its picture and words, and the ad button that turns into the time left.
void BenedictionCard(eng::Object& slots, int kind, float x) {
    const BenedictionLook look = LookOf(kind);
    eng::Object& card = Plate(slots, std::string(look.entry), {0.5f, 0.5f}, {x, 0}, {360, 470},
                              colour::PanelLight, radius::Medium);
    auto& slot = card.Add<ui::BenedictionSlot>();
    // The number from the data is cast as it is, so EType's values and the cases of LookOf have to
    // agree; otherwise a card would show one gift and carry another's type.
    slot.type = static_cast<ui::BenedictionSlot::EType>(kind);
    eng::Object& halo = Element(card, "Halo", {0.5f, 1}, {0, -110}, {170, 170});
    Fill(halo, {look.colour.r, look.colour.g, look.colour.b, 0.25f}, 85);
    Icon(Element(halo, "Icon", {0.5f, 0.5f}, {0, 0}, {130, 130}), look.icon);
    Caption(Element(card, "Name", {0.5f, 1}, {0, -228}, {330, 50}), font::Large, Gifts(look.entry));
    Caption(Element(card, "Line", {0.5f, 1}, {0, -300}, {320, 90}), font::Small,
            Gifts(std::string(look.entry) + "Line"), colour::TextMuted);

    auto& button = PlateButton(card, "Button", {0.5f, 0}, {0, 60}, {300, 86}, kAdPurple);
    DimWhenInactive(button);
    eng::Object& body = *button.Owner().Find("Body");
    eng::Object& ads = Stretched(body, "Ads");
    Caption(ads, font::Body, Gifts("watchAd"));
    eng::Object& running = Stretched(body, "Timer");
    Countdown(running, font::Large);
    slot.adsContent = &ads;
    slot.timerContent = &running;
    slot.activeTextTimer = running.Get<core::AutoTextTimer>();
    slot.btn = &button;
    slot.notificationWidget = &Badge(card, {1, 1}, {-16, -16});
    // The button gets no click handler here. ActiveClicked hangs on the watcher's reward event, so
    // it is the reward and not the tap that reaches the slot.
    RewardedAd(button).OnRewardEvent.AddBound(&slot, [s = &slot] { s->ActiveClicked(); });
}

eng::TemplateRef BenedictionsTemplate(const HomeGifts& gifts) {
    // The closure keeps its own kinds instead of reaching through the gifts parameter, because the
    // template's function can run after this call has returned.
    return eng::MakeTemplate("BenedictionsPopup", [kinds = gifts.benedictions](eng::Object& root) {
        auto& popup = root.Add<ui::BenedictionsPopup>();
        eng::Object& panel = PopupFrame(root, popup, {1300, 740}, "Blessing", "benedictions");
        Caption(Element(panel, "Intro", {0.5f, 1}, {0, -146}, {1100, 44}), font::Body,
                Gifts("benedictionsIntro"), colour::TextMuted);
        eng::Object& slots = Element(panel, "Slots", {0.5f, 0}, {0, 290}, {1200, 470});
        popup.slotParent = &slots;
        const float step = 400;
        // Centres the row on 0: three kinds give -400, 0 and 400, two give -200 and 200. The size
        // becomes a float before 1 is taken off, so an empty list cannot wrap round to a huge
        // unsigned number. Cards 360 wide at this step leave 40 between them.
        const float first = -step * (static_cast<float>(kinds.size()) - 1) / 2;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            BenedictionCard(slots, kinds[i], first + step * static_cast<float>(i));
    });
}

// One day of the calendar: its name, the reward's picture and amount, the glow of a day to claim
// and the check of a claimed one.
void DayCard(eng::Object& slots, int id, const core::RewardData& reward, glm::vec2 at) {
    eng::ui::Button& button =
        PlateButton(slots, "Day" + std::to_string(id), {0.5f, 0.5f}, at, {230, 270}, colour::PanelLight);
    eng::Object& card = button.Owner();
    eng::Object& body = *card.Find("Body");
    auto& slot = card.Add<core::DailyRewardSlot>();
    slot.id = id;
    slot.baseReward = reward;
    slot.btn = &button;
    DimWhenInactive(button);
    // The inset of -4 lets the glow reach 4 beyond the body on each side; the radius grows by the
    // same 4 to keep the corners parallel.
    eng::Object& valid = Stretched(body, "Valid", -4);
    Fill(valid, {colour::Gold.r, colour::Gold.g, colour::Gold.b, 0.35f}, radius::Medium + 4);
    slot.validGroup = &valid;
    eng::Object& name = Element(body, "Name", {0.5f, 1}, {0, -32}, {210, 44});
    Caption(name, font::Body, Gifts("day"));
    slot.dayLSE = name.Get<eng::loc::LocalizedText>();
    Icon(Element(body, "Icon", {0.5f, 0.5f}, {0, 0}, {110, 110}), RewardIcon(reward.type));
    slot.amountTxt = &Caption(Element(body, "Amount", {0.5f, 0}, {0, 30}, {210, 50}), font::Large);
    eng::Object& clear = Stretched(body, "Claimed");
    Fill(clear, kClaimed, radius::Medium);
    Icon(Element(clear, "Check", {0.5f, 0.5f}, {0, 0}, {120, 120}), "Check");
    clear.SetActive(false);
    slot.clearGroup = &clear;
    slot.notification = &Badge(card, {1, 1}, {-14, -14});
    button.onClick.Add(&slot, [s = &slot] { s->OnClaimBtnClicked(); });
}

eng::TemplateRef DailyRewardTemplate(const HomeGifts& gifts) {
    return eng::MakeTemplate("DailyRewardPopup", [days = gifts.dailyRewards](eng::Object& root) {
        auto& popup = root.Add<ui::DailyRewardPopup>();
        eng::Object& panel = PopupFrame(root, popup, {1300, 780}, "Gift", "dailyReward");
        Caption(Element(panel, "Intro", {0.5f, 1}, {0, -146}, {1100, 44}), font::Body, Gifts("dailyIntro"),
                colour::TextMuted);
        eng::Object& slots = Element(panel, "Slots", {0.5f, 0.5f}, {0, -70}, {1200, 580});
        popup.slotParent = &slots;
        // Four days on the first row, the rest under them.
        const std::size_t perRow = 4;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const std::size_t row = i / perRow;
            // Each row is centred by its own count. With seven days the first row has 4, at x
            // -390, -130, 130 and 390, and the second min(4, 7 - 4) = 3, at -260, 0 and 260. The
            // subtraction cannot go below zero, since row * perRow is never above i.
            const std::size_t inRow = std::min(perRow, days.size() - row * perRow);
            const float x = (static_cast<float>(i % perRow) - (static_cast<float>(inRow) - 1) / 2) * 260;
            // The two heights lie 300 apart, which leaves 30 between cards 270 high and gives room
            // for eight days.
            DayCard(slots, static_cast<int>(i) + 1, days[i], {x, row == 0 ? 145.0f : -155.0f});
        }
    });
}

// A segment of the wheel at `angle` degrees: its picture and amount near the rim, and the line
// that parts it from the next one.
void Segment(eng::Object& wheel, const WheelSegment& data, int index, float angle, float spread) {
    // The segment is a point without size at the wheel's centre. Turning it swings its children
    // round that centre, so the picture can simply sit at 200 and the amount at 126 above it.
    eng::Object& o = Element(wheel, "Segment" + std::to_string(index + 1), {0.5f, 0.5f}, {0, 0}, {0, 0});
    o.SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
    // The pivot at its lower end keeps the line on the centre while it turns. Half a spread puts
    // it on the border: with eight segments of 45 degrees it stands 22.5 degrees from the middle
    // of its own segment.
    eng::Object& divider = Element(o, "Divider", {0.5f, 0.5f}, {0, 0}, {8, 290}, {0.5f, 0});
    divider.SetLocalRotation(glm::angleAxis(glm::radians(spread / 2), glm::vec3(0, 0, 1)));
    Fill(divider, colour::Edge, 4);
    auto& slot = o.Add<ui::LuckyWheelsSlot>();
    slot.chance = data.chance;
    slot.reward = data.reward;
    slot.goldMultiplicator = data.goldMultiplicator;
    eng::Object& icon = Element(o, "Icon", {0.5f, 0.5f}, {0, 200}, {96, 96});
    Icon(icon, RewardIcon(data.reward.type));
    slot.icon = &icon;
    slot.amountTxt = &Caption(Element(o, "Amount", {0.5f, 0.5f}, {0, 126}, {150, 48}), font::Body);
}

eng::TemplateRef LuckyWheelTemplate(const HomeGifts& gifts) {
    return eng::MakeTemplate("LuckyWheelPopup", [segments = gifts.luckyWheel](eng::Object& root) {
        auto& popup = root.Add<ui::LuckyWheelPopup>();
        eng::Object& panel = PopupFrame(root, popup, {1400, 800}, "Wheel", "wheel");

        // The wheel on the left, under the mark it stops at.
        eng::Object& stand = Element(panel, "Stand", {0, 0.5f}, {400, -50}, {620, 620});
        // The discs are rounded squares: the radius is half the side, 310 for 620, and each inset
        // comes off it, 14 giving 296 and 22 giving 288.
        Fill(Stretched(stand, "Rim"), colour::Gold, 310);
        Fill(Stretched(stand, "Edge", 14), colour::Edge, 296);
        // The face stays still: only the segments turn, round shapes do not turn with them.
        Fill(Stretched(stand, "Face", 22), {0.16f, 0.22f, 0.42f, 1}, 288);
        eng::Object& wheel = Stretched(stand, "Wheel", 22);
        // An empty list gets 360 so that nothing is divided by zero; the loop below then adds no
        // segment.
        const float spread = segments.empty() ? 360 : 360.0f / static_cast<float>(segments.size());
        // The angle drops by one spread per segment, so they run clockwise from the top: with
        // eight, 0, -45, -90 and on. The first starts under the mark.
        for (std::size_t i = 0; i < segments.size(); ++i)
            Segment(wheel, segments[i], static_cast<int>(i), -spread * static_cast<float>(i), spread);
        // Hub and mark are children of the stand, not of the wheel, so turning popup.wheel leaves
        // them in place.
        eng::Object& hub = Element(stand, "Hub", {0.5f, 0.5f}, {0, 0}, {120, 120});
        Fill(hub, colour::Gold, 60);
        Icon(Element(hub, "Star", {0.5f, 0.5f}, {0, 0}, {80, 80}), "Star");
        eng::Object& mark = Element(stand, "Mark", {0.5f, 1}, {0, 16}, {60, 60});
        mark.SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
        Fill(mark, colour::Red, 8);
        popup.wheel = &wheel;

        // The tickets and the ticket spin, then the ad spin, on the right.
        eng::Object& side = Element(panel, "Side", {1, 0.5f}, {-330, -50}, {540, 620});
        eng::Object& tickets = Element(side, "Tickets", {0.5f, 1}, {0, -50}, {300, 90});
        Fill(tickets, colour::Well, 45);
        Icon(Element(tickets, "Ticket", {0, 0.5f}, {10, 0}, {110, 80}, {0, 0.5f}), "LuckyTicket");
        popup.amountTicketTxt =
            &Caption(Element(tickets, "Amount", {1, 0.5f}, {-30, 0}, {150, 70}, {1, 0.5f}), font::Large,
                     colour::Text, eng::ui::TextAnchor::MiddleRight);
        auto& spin = PlateButton(side, "SpinButton", {0.5f, 1}, {0, -190}, {420, 110}, colour::Green);
        Caption(Stretched(*spin.Owner().Find("Body"), "Label"), font::Large, Gifts("spin"));
        DimWhenInactive(spin);
        spin.onClick.Add(&popup, [p = &popup] { p->OnSpinBtnClicked(); });
        popup.spinBtn = &spin;

        Caption(Element(side, "AdsTitle", {0.5f, 0}, {0, 250}, {520, 44}), font::Small, Gifts("adsLine"),
                colour::TextMuted);
        auto& ads = PlateButton(side, "AdsButton", {0.5f, 0}, {0, 110}, {420, 110}, kAdPurple);
        DimWhenInactive(ads);
        eng::Object& adsBody = *ads.Owner().Find("Body");
        // Three faces share the ad button's body: the offer with its count, the free spin and the
        // countdown. None is switched off here; the popup gets a reference to each.
        eng::Object& watch = Stretched(adsBody, "Ads");
        Caption(Element(watch, "Label", {0, 0.5f}, {30, 0}, {250, 70}, {0, 0.5f}), font::Body,
                Gifts("watchAds"), colour::Text, eng::ui::TextAnchor::MiddleLeft);
        popup.adsCount = &Caption(Element(watch, "Count", {1, 0.5f}, {-24, 0}, {110, 70}, {1, 0.5f}),
                                  font::Large, colour::Gold, eng::ui::TextAnchor::MiddleRight);
        eng::Object& free = Stretched(adsBody, "Free");
        Caption(free, font::Large, Gifts("freeSpin"));
        eng::Object& waiting = Stretched(adsBody, "Waiting");
        popup.waitingAdsTimer = &Countdown(waiting, font::Large);
        popup.adsContent = &watch;
        popup.freeAdsContent = &free;
        popup.waitingAdsContent = &waiting;
        popup.adsBtn = &ads;
        auto& pulse = ads.Owner().Add<selvane::keldwyn::tween::ScaleTween>();
        pulse.startValue = 1;
        pulse.endValue = 1.06f;
        pulse.duration = 0.4f;
        pulse.loopAmount = -1;
        pulse.loopType = eng::LoopType::Yoyo;
        popup.adsBbtnScaleTween = &pulse;
        RewardedAd(ads).OnRewardEvent.AddBound(&popup, [p = &popup] { p->OnAdSpinBtnClicked(); });

        // Sound gives null without audio, and the popup's field then keeps the value it had. The
        // same goes for the two below.
        if (auto* sound = Sound(root, "StartSound", "summon")) popup.startSFX = sound;
        if (auto* sound = Sound(root, "StartSound2", "tap", 1.3f)) popup.start2SFX = sound;
        if (auto* sound = Sound(root, "AdSound", "coin")) popup.adSFX = sound;
    });
}

}  // namespace

// Has to run before these popups are opened from the features: it stores templates and makes no
// popup object. BuildHomePage sets pfQuestPopup itself, just before this call.
void BuildGiftPopups(core::HomeFeatures& features, const GameContent& content) {
    const HomeGifts& gifts = content.definitions.gifts;
    features.pfBenedictionsPopup = BenedictionsTemplate(gifts);
    features.pfDailyRewardPopup = DailyRewardTemplate(gifts);
    features.pfLuckyWheelPopup = LuckyWheelTemplate(gifts);
}

}  // namespace content
