/*
 * Builds the templates of the victory and defeat pages and of the reward lines shown on them. Both
 * pages start from Frame, which turns the root into a shade with a titled panel, and then place
 * their rows at fixed offsets from the panel's top and their buttons at its bottom. The page
 * component sits on the root and gets pointers to the parts it works with. Reward rows are left
 * empty here; the lines to fill them are registered by AddRewardLines as one template per reward
 * type.
 */
#include "content/interface/ResultPages.h"

#include <string>

#include "content/interface/Elements.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GameScene/Defeat/DefeatPage.h"
#include "game/Scripts/Canvas/GameScene/Victory/EndGameStats.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryPage.h"
#include "game/Scripts/Canvas/GameScene/Victory/VictoryStarManager.h"
#include "game/Scripts/Cloud/Admob/RewardedAdsBtn.h"
#include "game/Scripts/Tweens/TextTween.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

namespace {

constexpr glm::vec4 kTile{1, 1, 1, 0.06f};
constexpr glm::vec4 kEmptyStar{0.20f, 0.23f, 0.32f, 1};
constexpr glm::vec4 kAdPurple{0.50f, 0.30f, 0.80f, 1};

eng::loc::LocalizedString Results(const char* entry) {
    return {"Results", entry, {}};
}

const char* IconOf(core::RewardType type) {
    switch (type) {
        case core::RewardType::Gold:
            return "GoldCoin";
        case core::RewardType::Gem:
            return "Gem";
        case core::RewardType::LuckyTicket:
            return "LuckyTicket";
    }
    // Reached by a value the switch doesn't list, which then shows the gold coin. The switch has
    // no default, so a compiler can warn when a new reward type lacks its case.
    return "GoldCoin";
}

// The dimmed battle behind, a framed panel and its ribbon with the title; returns the panel.
eng::Object& Frame(eng::Object& root, float height, glm::vec4 accent, const char* title,
                   glm::vec4 titleColour) {
    eng::World& world = root.GetWorld();
    Stretch(root);
    root.Add<eng::ui::InputGroup>();
    Picture(root, {0, 0, 0, 0.6f}, {}, true);  // the battle behind takes no taps
    eng::Object& border = world.Create("Border", &root);
    // The border is 12 units larger than the panel both ways, which leaves a 6 unit frame in the
    // accent colour. The pop-in is on the border, so the panel and ribbon scale with it while the
    // shade on the root doesn't.
    Place(border, {0.5f, 0.5f}, {0, -20}, {1012, height + 12});
    Picture(border, accent);
    PopIn(border, 0.8f, 0.35f);
    eng::Object& panel = world.Create("Panel", &border);
    Place(panel, {0.5f, 0.5f}, {0, 0}, {1000, height});
    Picture(panel, kPanelFill, {}, true);
    eng::Object& ribbon = world.Create("Ribbon", &panel);
    Place(ribbon, {0.5f, 1}, {0, 10}, {640, 124});
    Picture(ribbon, accent);
    eng::ui::Text& text = Localize(Label(world, ribbon, "Title", "", 72), Results(title));
    text.color = titleColour;
    return panel;
}

// One counter of the battle: its value counting up over its name.
core::ValueTween& Counter(eng::Object& parent, float x, const char* name, bool percent) {
    eng::World& world = parent.GetWorld();
    eng::Object& tile = world.Create(name, &parent);
    Place(tile, {0.5f, 0.5f}, {x, 0}, {220, 124});
    Picture(tile, kTile);
    eng::Object& value = world.Create("Value", &tile);
    Place(value, {0.5f, 1}, {0, -10}, {210, 64}, {0.5f, 1});
    eng::ui::Text& number = Label(world, value, "Number", "0", 50);
    number.color = kGold;
    eng::Object& caption = world.Create("Caption", &tile);
    Place(caption, {0.5f, 0}, {0, 10}, {204, 40}, {0.5f, 0});
    eng::ui::Text& label = Localize(Label(world, caption, "Text", "", 22), Results(name));
    label.color = kMuted;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 14;
    label.resizeTextMaxSize = 22;
    core::ValueTween* tween = nullptr;
    // A percentage needs its sign added at every step, so it uses a plain value tween with a
    // handler of its own; the cast drops the fraction, so 87.9 shows as "87%". Other counters
    // leave the writing to TextTween.
    if (percent) {
        tween = &value.Add<core::ValueTween>();
        // The handler runs after this function has returned, so it captures the label's address
        // and not the local reference.
        tween->onValueChangedEvent.AddBound(
            tween, [t = &number](float v) { t->text = std::to_string(static_cast<int>(v)) + "%"; });
        number.text = "0%";
    } else {
        auto& text = value.Add<core::TextTween>();
        text.text = &number;
        tween = &text;
    }
    // Set through the base type, so all counters run equally long. The value to count to isn't set
    // here; the tween is returned so that EndGameStats can hold it.
    tween->duration = 1.2f;
    tween->ease = eng::Ease::OutQuad;
    return *tween;
}

// The battle's four counters in a row, counting up from 0 when shown.
void Stats(eng::Object& panel, float y) {
    eng::Object& row = panel.GetWorld().Create("EndGameStats", &panel);
    Place(row, {0.5f, 1}, {0, y}, {940, 124});
    auto& stats = row.Add<core::EndGameStats>();
    // Tiles are 220 wide and 230 apart, which leaves gaps of 10. They span -455 to 455, 910 of the
    // row's 940 units, so a fifth tile needs narrower ones.
    stats.orcKillTween = &Counter(row, -345, "orcKills", false);
    stats.bossKillTween = &Counter(row, -115, "bossKills", false);
    stats.towerLostTween = &Counter(row, 115, "structures", true);
    stats.damageDealtTween = &Counter(row, 345, "damage", false);
}

// The row the reward lines are laid out in, centred.
eng::Object& RewardRow(eng::Object& panel, float y) {
    eng::Object& row = panel.GetWorld().Create("Rewards", &panel);
    Place(row, {0.5f, 1}, {0, y}, {940, 104});
    // Lines added later are placed by the layout group. Three of them, 236 wide with gaps of 28,
    // take 764 of the 940 units.
    Lay<eng::ui::HorizontalLayoutGroup>(row, 28, eng::ui::TextAnchor::MiddleCenter);
    return row;
}

eng::Object& ButtonRow(eng::Object& panel) {
    eng::Object& row = panel.GetWorld().Create("Buttons", &panel);
    Place(row, {0.5f, 0}, {0, 44}, {940, 112}, {0.5f, 0});
    // Two buttons of 340 with a gap of 40 take 720 of the 940 units, and a single one sits in the
    // middle.
    Lay<eng::ui::HorizontalLayoutGroup>(row, 40, eng::ui::TextAnchor::MiddleCenter);
    return row;
}

eng::ui::Button& Button(eng::Object& row, const char* name, const char* text, glm::vec4 colour) {
    eng::ui::Button& button =
        TextButton(row.GetWorld(), row, name, "", {0.5f, 0.5f}, {0, 0}, {340, 108}, colour);
    // TextButton is called with an empty text, and the label it made is then found among the
    // children and bound to the table entry. The result is used unchecked, so this relies on
    // TextButton creating a text.
    eng::ui::Text& label = Localize(*button.Owner().GetInChildren<eng::ui::Text>(), Results(text));
    // Longer labels (other languages) shrink to fit the button.
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 24;
    label.resizeTextMaxSize = 40;
    label.Owner().Get<eng::ui::RectTransform>()->sizeDelta = {-24, 0};
    return button;
}

// Three stars, the middle one larger and higher, each over its empty place.
ui::VictoryStarManager& StarRow(eng::Object& panel) {
    eng::World& world = panel.GetWorld();
    eng::Object& row = world.Create("Stars", &panel);
    Place(row, {0.5f, 1}, {0, -220}, {660, 230});
    auto& manager = row.Add<ui::VictoryStarManager>();
    for (int id = 1; id <= 3; ++id) {
        const bool middle = id == 2;
        // The ids 1, 2 and 3 give x offsets of -210, 0 and 210. The middle star is 210 wide
        // instead of 164 and sits 30 units higher.
        const glm::vec2 at{(id - 2) * 210.0f, middle ? 18.0f : -12.0f};
        const glm::vec2 size = middle ? glm::vec2(210) : glm::vec2(164);
        eng::Object& empty = world.Create("Place" + std::to_string(id), &row);
        // The grey place is created before its gold star, with the same position and size, so the
        // star covers it exactly.
        Place(empty, {0.5f, 0.5f}, at, size);
        Picture(empty, kEmptyStar, "Star");
        eng::Object& star = world.Create("Star" + std::to_string(id), &row);
        Place(star, {0.5f, 0.5f}, at, size);
        auto& victoryStar = star.Add<ui::VictoryStar>();
        victoryStar.id = id;
        victoryStar.starImg = &Picture(star, kGold, "Star");
        // The last argument grows with the id, 0.45, 0.60 and 0.75, so the stars don't all appear
        // in the same way.
        PopIn(star, 0, 0.3f + 0.15f * static_cast<float>(id));
        manager.stars.emplace_back(&victoryStar);
    }
    row.SetActive(false);  // shown by the page once it knows the stars
    return manager;
}

// The reward's icon and amount; a doubled amount pulses once.
eng::TemplateRef RewardLineTemplate(core::RewardType type) {
    // The type is captured by value because the builder runs when a line is created, long after
    // this function's parameter is gone.
    return eng::MakeTemplate("RewardSlot", [type](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Place(root, {0.5f, 0.5f}, {0, 0}, {236, 100});
        Picture(root, kTile);
        auto& slot = root.Add<ui::RewardSlot>();
        slot.rewardType = type;
        eng::Object& icon = world.Create("Icon", &root);
        // The icon covers 14 to 90 and the amount 100 to 230 of the 236 units, so a wider icon
        // needs the amount moved.
        Place(icon, {0, 0.5f}, {14, 0}, {76, 76}, {0, 0.5f});
        Picture(icon, kWhite, IconOf(type));
        eng::Object& amount = world.Create("Amount", &root);
        Place(amount, {0, 0.5f}, {100, 0}, {130, 80}, {0, 0.5f});
        slot.amountText = &Label(world, amount, "Text", "0", 46, eng::ui::TextAnchor::MiddleLeft);
        auto& pulse = Pulse(root, 1.2f, 0.15f);
        // The pulse is tied to the slot's doubling event, so the slot needs no knowledge of the
        // tween.
        slot.OnDoubleEvent.AddBound(&pulse, [p = &pulse] { p->StartSequence(); });
    });
}

}  // namespace

eng::TemplateRef VictoryPageTemplate() {
    return eng::MakeTemplate("VictoryPage", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        // This panel is 140 units higher than the defeat one, as it also holds the stars and a
        // rewards title. The row offsets below are independent numbers: moving one row doesn't
        // shift the rows under it.
        eng::Object& panel = Frame(root, 840, kGold, "victory", {0.30f, 0.17f, 0.03f, 1});
        auto& page = root.Add<ui::VictoryPage>();
        page.starManager = &StarRow(panel);
        Stats(panel, -392);
        eng::Object& title = world.Create("RewardsTitle", &panel);
        Place(title, {0.5f, 1}, {0, -548}, {600, 40});
        Localize(Label(world, title, "Text", "", 30), Results("rewards")).color = kMuted;
        page.rewardParent = &RewardRow(panel, -620);

        eng::Object& buttons = ButtonRow(panel);
        eng::ui::Button& ad = Button(buttons, "AdClaimButton", "doubleAd", kAdPurple);
        // No click handler is added to this button here. The page gets the button itself, and the
        // child object below carries the ad component.
        page.adClaimBtn = &ad;
        eng::Object& rewarded = world.Create("RewardedAd", &ad.Owner());
        auto& adButton = rewarded.Add<ui::RewardedAdsBtn>();
        adButton.noAdsLS = Results("noAds");
        // The doubled claim hangs on the ad's reward event and not on the tap, so tapping the
        // button is not enough to call OnAdClaim. The plain claim beside it goes straight to
        // OnClaim.
        adButton.OnRewardEvent.AddBound(&page, [p = &page] { p->OnAdClaim(); });
        Button(buttons, "ClaimButton", "claim", kGreen).onClick.Add(&page, [p = &page] { p->OnClaim(); });
    });
}

eng::TemplateRef DefeatPageTemplate() {
    return eng::MakeTemplate("DefeatPage", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        eng::Object& panel = Frame(root, 700, kRed, "defeat", kWhite);
        auto& page = root.Add<ui::DefeatPage>();
        eng::Object& line = world.Create("Line", &panel);
        Place(line, {0.5f, 1}, {0, -150}, {900, 60});
        Localize(Label(world, line, "Text", "", 38), Results("defeatLine")).color = kMuted;
        Stats(panel, -270);
        page.rewardParent = &RewardRow(panel, -430);
        // The sole button of this page. It reads "continue" but calls OnClaim, so the rewards in
        // the row above are handled by the same tap that leaves the page.
        Button(ButtonRow(panel), "ClaimButton", "continue", {0.25f, 0.42f, 0.70f, 1})
            .onClick.Add(&page, [p = &page] { p->OnClaim(); });
    });
}

// Appends without looking at what the list already holds, so call it once per assets object or
// each type is listed twice. A new reward type needs an entry here and a case in IconOf.
void AddRewardLines(ui::GUIAssets& assets) {
    for (const core::RewardType type :
         {core::RewardType::Gold, core::RewardType::Gem, core::RewardType::LuckyTicket})
        assets.rewardSlotList.push_back({type, RewardLineTemplate(type)});
}

}  // namespace content
