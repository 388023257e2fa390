/*
 * Builds a simulated rewarded ad and a consent dialog from the engine's UI objects, each under an
 * overlay root of its own. ShowAd lays out the ad and then gives an AdCountdown on the root the
 * widgets it has to change; from there the timer's Update drives the display and reports the
 * reward. The buttons report the rest: a click on the banner, the closing of the ad, and the
 * consent answer. Closing and answering destroy the overlay's root before the caller's callback
 * runs, and each of those two callbacks runs at most once per overlay.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "services/ads/AdScreen.h"

namespace svc {
namespace {

using eng::ui::RectTransform;

// Above every scene's interface, the curtain and the toasts.
constexpr int kSortingOrder = 30000;
const glm::vec4 kInk{0.95f, 0.95f, 0.97f, 1.0f};
const glm::vec4 kMuted{0.70f, 0.73f, 0.80f, 1.0f};

eng::Object& Box(eng::Object& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                 glm::vec2 offset = {}) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    auto& r = o.Add<RectTransform>();
    // Both anchors sit on one point given as a fraction of the parent, so the box keeps its own
    // size instead of stretching. The offset moves it from there: the close button at {1, 1} needs
    // the negative offset {-250, -75} to come back in from the corner.
    r.anchorMin = r.anchorMax = anchor;
    r.sizeDelta = size;
    r.anchoredPosition = offset;
    return o;
}

eng::Object& Panel(eng::Object& parent, const char* name, glm::vec4 colour) {
    eng::Object& o = parent.GetWorld().Create(name, &parent);
    o.Add<RectTransform>().Stretch();
    o.Add<eng::ui::Image>().color = colour;
    return o;
}

eng::ui::Text& Label(eng::Object& o, const std::string& text, int size, glm::vec4 colour) {
    auto& t = o.Add<eng::ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = colour;
    t.alignment = eng::ui::TextAnchor::MiddleCenter;
    // Labels lie on top of buttons, so they must not take the pointer themselves; otherwise a
    // press on the text would not reach the button below.
    t.raycastTarget = false;
    return t;
}

eng::ui::Button& TextButton(eng::Object& parent, const char* name, const std::string& text, glm::vec2 anchor,
                            glm::vec2 size, glm::vec2 offset, glm::vec4 colour) {
    eng::Object& o = Box(parent, name, anchor, size, offset);
    o.Add<eng::ui::Image>().color = colour;
    auto& button = o.Add<eng::ui::Button>();
    // The text gets a child object of its own, stretched over the button. ShowAd relies on this
    // child when it looks up the close button's label.
    eng::Object& label = parent.GetWorld().Create("Label", &o);
    label.Add<RectTransform>().Stretch();
    Label(label, text, 40, kInk);
    return button;
}

// A full-screen canvas of its own that blocks everything under it and survives scene loads.
eng::Object& Overlay(eng::World& world, const char* name) {
    eng::Object& root = world.Create(name);
    root.KeepAcrossLoads();
    root.Add<RectTransform>();
    root.Add<eng::ui::Canvas>().sortingOrder = kSortingOrder;
    root.Add<eng::ui::CanvasScaler>().uiScaleMode = eng::ui::ScaleMode::ScaleWithScreenSize;
    return root;
}

// Counts the ad down in real time: the ad plays on while the game is paused.
class AdCountdown : public eng::Component {
public:
    float remaining = 5;
    eng::ui::Text* countdown = nullptr;
    eng::ui::Text* closeLabel = nullptr;
    eng::ui::Image* progress = nullptr;
    std::function<void()> rewardEarned;

    void Update() override {
        // Update goes on being called after the countdown ends, so this flag is what keeps the
        // reward from being reported again.
        if (done) return;
        remaining -= GetWorld().UnscaledDeltaTime();
        // The bar shows the share already watched: with total 5 and remaining 2 it is 1 - 2/5 =
        // 0.6. The clamp covers the last frame, where remaining falls below zero, and a total of
        // zero shows a full bar instead of dividing by it.
        progress->fillAmount = total > 0 ? std::clamp(1 - remaining / total, 0.0f, 1.0f) : 1;
        if (remaining > 0) {
            // Rounding up keeps the text from reaching 0 while time is left: 4.2 shows as 5, and
            // 0.3 as 1.
            countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s";
            return;
        }
        // Set before the callback, so the ad already counts as finished, with its final texts in
        // place, whatever the callback does.
        done = true;
        countdown->text = "Reward earned";
        closeLabel->text = "Close";
        if (rewardEarned) rewardEarned();
    }

    // Must be set together with remaining. With remaining at 30 and total left at 5, the bar would
    // stay empty until the last five seconds.
    float total = 5;

private:
    bool done = false;
};

// The close and consent handlers capture this to reach the world, so the screen has to stay alive
// for as long as one of its overlays can still be clicked.
class WindowAdScreen final : public AdScreen {
public:
    WindowAdScreen(eng::World& world, float seconds) : world(world), seconds(seconds) {}

    void ShowAd(AdShowEvents events) override {
        eng::Object& root = Overlay(world, "SimulatedAd");
        eng::Object& panel = Panel(root, "Backdrop", {0.03f, 0.04f, 0.07f, 1.0f});

        eng::Object& badge = Box(panel, "Badge", {0.0f, 1.0f}, {260, 64}, {170, -72});
        badge.Add<eng::ui::Image>().color = {0.96f, 0.76f, 0.18f, 1.0f};
        eng::Object& badgeText = world.Create("Text", &badge);
        badgeText.Add<RectTransform>().Stretch();
        Label(badgeText, "Ad - simulated", 32, {0.08f, 0.06f, 0.02f, 1.0f});

        eng::Object& banner = Box(panel, "Banner", {0.5f, 0.55f}, {1200, 520});
        banner.Add<eng::ui::Image>().color = {0.16f, 0.30f, 0.55f, 1.0f};
        auto& click = banner.Add<eng::ui::Button>();
        Label(Box(banner, "Title", {0.5f, 0.66f}, {1100, 130}), "Advertisement", 104, kInk);
        Label(Box(banner, "Subtitle", {0.5f, 0.38f}, {1100, 60}), "A placeholder for a rewarded video", 44,
              kMuted);
        Label(Box(banner, "Hint", {0.5f, 0.18f}, {1100, 50}), "Watch to the end to earn the reward", 34,
              kMuted);

        auto& countdown = Label(Box(panel, "Countdown", {0.5f, 0.18f}, {900, 80}), "", 56, kInk);
        eng::Object& track = Box(panel, "Progress", {0.5f, 0.09f}, {900, 14});
        track.Add<eng::ui::Image>().color = {0.20f, 0.22f, 0.28f, 1.0f};
        eng::Object& fill = world.Create("Fill", &track);
        fill.Add<RectTransform>().Stretch();
        auto& bar = fill.Add<eng::ui::Image>();
        bar.color = {0.96f, 0.76f, 0.18f, 1.0f};
        bar.type = eng::ui::ImageType::Filled;
        bar.fillMethod = eng::ui::FillMethod::Horizontal;
        bar.fillAmount = 0;
        bar.raycastTarget = false;
        auto& close = TextButton(panel, "Close", "Close - no reward", {1.0f, 1.0f}, {420, 90}, {-250, -75},
                                 {0.30f, 0.31f, 0.36f, 1.0f});

        // Update uses the countdown, progress and closeLabel pointers without checking them, so
        // all three must be set here before the first frame runs. Only rewardEarned may be empty.
        auto& timer = root.Add<AdCountdown>();
        timer.remaining = timer.total = seconds;
        timer.countdown = &countdown;
        timer.progress = &bar;
        timer.closeLabel = close.Owner().GetInChildren<eng::ui::Text>();
        timer.rewardEarned = events.rewardEarned;
        // Fills in the text for the time before the first Update, with the same rounding, so the
        // label does not start out blank.
        countdown.text = "Reward in " + std::to_string(static_cast<int>(std::ceil(seconds))) + " s";

        click.onClick.Add(&click, [clicked = events.clicked] {
            if (clicked) clicked();
        });
        // The callback sits behind a shared pointer so that every copy of the handler works on the
        // same one. The exchange empties it before the call, so a second press finds nothing to
        // run. It reports the closing whether or not the reward was earned; the reward has its own
        // callback.
        auto closed = std::make_shared<std::function<void()>>(events.closed);
        close.onClick.Add(&close, [this, &root, closed] {
            world.Destroy(root);
            if (*closed) std::exchange(*closed, nullptr)();
        });
    }

    void ShowConsentForm(std::function<void(bool)> answered) override {
        eng::Object& root = Overlay(world, "SimulatedConsentForm");
        eng::Object& dim = Panel(root, "Dim", {0.0f, 0.0f, 0.0f, 0.72f});
        eng::Object& dialog = Box(dim, "Dialog", {0.5f, 0.5f}, {1240, 700});
        dialog.Add<eng::ui::Image>().color = {0.97f, 0.97f, 0.98f, 1.0f};
        const glm::vec4 dark{0.10f, 0.11f, 0.14f, 1.0f};
        Label(Box(dialog, "Title", {0.5f, 0.84f}, {1100, 90}), "Your privacy", 64, dark);
        Label(Box(dialog, "Body", {0.5f, 0.60f}, {1100, 60}),
              "This game shows rewarded ads when you ask for one.", 38, dark);
        Label(Box(dialog, "Question", {0.5f, 0.50f}, {1100, 60}),
              "May its ad partner use your data to choose them?", 38, dark);
        Label(Box(dialog, "Note", {0.5f, 0.38f}, {1100, 50}), "You can change this later in the settings.",
              30, {0.35f, 0.37f, 0.42f, 1.0f});
        // The two buttons are 460 wide with centres 250 to either side of the middle, which leaves
        // a gap of 40 between them.
        auto& yes = TextButton(dialog, "Consent", "Consent", {0.5f, 0.14f}, {460, 110}, {250, 0},
                               {0.16f, 0.42f, 0.78f, 1.0f});
        auto& no = TextButton(dialog, "DoNotConsent", "Do not consent", {0.5f, 0.14f}, {460, 110}, {-250, 0},
                              {0.45f, 0.47f, 0.52f, 1.0f});
        // Both buttons hold a copy of choose, and all copies share this one answer. The first
        // press takes it out, so the caller hears one choice even if the other button is pressed
        // as well.
        auto answer = std::make_shared<std::function<void(bool)>>(std::move(answered));
        auto choose = [this, &root, answer](bool consented) {
            world.Destroy(root);
            if (*answer) std::exchange(*answer, nullptr)(consented);
        };
        yes.onClick.Add(&yes, [choose] { choose(true); });
        no.onClick.Add(&no, [choose] { choose(false); });
    }

private:
    eng::World& world;
    float seconds;
};

}  // namespace

// The screen keeps only a reference to the world, which must outlive it. The length in seconds
// applies to each ad it shows.
std::unique_ptr<AdScreen> MakeWindowAdScreen(eng::World& world, float adSeconds) {
    return std::make_unique<WindowAdScreen>(world, adSeconds);
}

}  // namespace svc
