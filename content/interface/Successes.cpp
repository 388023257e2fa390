/*
 * Builds the successes popup: a panel with an overall progress bar above a scrolling list, and one
 * slot per definition. SuccessSlot copies the levels, targets and rewards of a definition into a
 * slot component and points it at the pictures, texts, bar and button it works with. The claim
 * button calls back into its slot, while the popup component gets the overall bar, its percentage
 * and the list's content object.
 */
#include "content/interface/Successes.h"

#include "content/interface/MenuStyle.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Success/SuccessPopup.h"
#include "game/Scripts/Canvas/MenuScene/Popup/Success/SuccessSlot.h"

namespace content {

namespace ui = selvane::keldwyn::ui;
using namespace menu;

namespace {

// Also the width of the scrolling column. It leaves 10 on either side of the 1320 window.
constexpr glm::vec2 kSlotSize{1300, 150};

eng::loc::LocalizedString Successes(std::string entry) {
    return {"Successes", std::move(entry), {}};
}

// One success: its medallion (gold while a level waits), its text with the claimed count, the
// progress toward the current target, the gems of that level and the claim button with its badge.
void SuccessSlot(eng::Object& list, const SuccessDefinition& d) {
    eng::Object& o = list.GetWorld().Create("Success" + std::to_string(d.id), &list);
    Rect(o).sizeDelta = kSlotSize;
    Card(o, colour::PanelLight, radius::Medium);
    auto& slot = o.Add<ui::SuccessSlot>();
    slot.id = d.id;
    slot.maxLevel = d.maxLevel;
    slot.baseTargetValue = d.baseTargetValue;
    slot.upgradeTargetValue = d.upgradeTargetValue;
    // The cast copies the number without a check, so the data's enumeration and the slot's must
    // give the same values to the same kinds. Reordering one of them alone changes how targets
    // grow.
    slot.upgradeTargetValueType = static_cast<ui::QuestSlot::UpgradeValueType>(d.upgradeTargetValueType);
    slot.baseReward = d.baseReward;
    slot.upgradeReward = d.upgradeReward;
    slot.defaultFrameSprite = "StageLocked";
    slot.finishedFrameSprite = "StageClaimed";

    eng::Object& medallion = Element(o, "Frame", {0, 0.5f}, {16, 0}, {124, 124}, {0, 0.5f});
    // Reads the name from the slot, so the sprite names have to be set before this line.
    slot.frame = &Icon(medallion, slot.defaultFrameSprite);
    Icon(Element(medallion, "Icon", {0.5f, 0.5f}, {0, 0}, {76, 76}), d.icon);

    eng::Object& description = Element(o, "Description", {0, 1}, {164, -18}, {600, 56}, {0, 1});
    // A copy, because an argument is added to it and the definition is constant.
    eng::loc::LocalizedString text = d.descriptionLS;
    // Gives the text's argument "0" an integer to start with, so the entry has a value of the
    // right type from its first display.
    text.arguments["0"] = std::int64_t{0};
    Caption(description, font::Large, text, colour::Text, eng::ui::TextAnchor::MiddleLeft);
    // Caption puts the binder on the object when it is given a localized text, so this must follow
    // it. The slot uses the binder to reach the text's arguments.
    slot.descriptionLSE = description.Get<eng::loc::LocalizedText>();
    slot.countTxt = &Caption(Element(o, "Count", {0, 1}, {764, -18}, {140, 56}, {0, 1}), font::Body,
                             colour::TextMuted, eng::ui::TextAnchor::MiddleRight);
    // The bar runs from 164 to 904, exactly under the description (164 to 764) and the count (764
    // to 904). The reward starts at 924, so widening one of these means moving the rest.
    eng::ui::Slider& bar = ProgressBar(o, "Progress", {0, 0}, {164, 22}, {740, 48}, colour::Green, {0, 0});
    slot.progressSlider = &bar;
    slot.progressText = &Caption(Stretched(bar.Owner(), "Amount"), font::Small);

    eng::Object& reward = Element(o, "Reward", {0, 0.5f}, {924, 0}, {150, 80}, {0, 0.5f});
    Icon(Element(reward, "Gem", {0, 0.5f}, {0, 0}, {64, 64}, {0, 0.5f}), "Gem");
    slot.rewardAmount1Txt = &Caption(Element(reward, "Amount", {0, 0.5f}, {68, 0}, {82, 60}, {0, 0.5f}),
                                     font::Large, colour::Text, eng::ui::TextAnchor::MiddleLeft);
    slot.rewardGroup = &Rect(reward);

    auto& claim = PlateButton(o, "Claim", {1, 0.5f}, {-124, 0}, {200, 92}, colour::Green);
    Caption(Stretched(*claim.Owner().Find("Body"), "Label"), font::Large, Successes("claim"));
    DimWhenInactive(claim);
    claim.onClick.Add(&slot, [s = &slot] { s->OnClaimBtnClicked(); });
    slot.btn = &claim;
    slot.notificationWidget = &Badge(claim.Owner(), {1, 1}, {-6, -6});
    // A child of the medallion, so it keeps its place at the lower right corner if the medallion
    // moves.
    eng::Object& check = Element(medallion, "Done", {1, 0}, {-6, 16}, {56, 56});
    Icon(check, "Check");
    slot.validIcon = &check;
}

}  // namespace

eng::TemplateRef SuccessPopupTemplate(const std::vector<SuccessDefinition>& successes) {
    // The list is captured by value: the template keeps its own copy and does not need the
    // caller's vector later, but it also does not see later changes to it.
    return eng::MakeTemplate("SuccessPopup", [successes](eng::Object& root) {
        Rect(root).Stretch();
        root.Add<eng::ui::InputGroup>();
        Fill(root, colour::Shade, 0, true);
        auto& popup = root.Add<ui::SuccessPopup>();
        eng::Object& panel =
            Plate(root, "Panel", {0.5f, 0.5f}, {0, 0}, {1400, 960}, colour::Panel, radius::Large);
        Caption(Element(panel, "Title", {0.5f, 1}, {0, -24}, {700, 76}, {0.5f, 1}), font::Title,
                Successes("title"), colour::Gold);
        CloseButton(panel, popup);

        // The share of every level claimed.
        eng::ui::Slider& share =
            ProgressBar(panel, "Share", {0.5f, 1}, {-60, -120}, {1000, 44}, colour::Gold);
        // The bar ends at 440 and the percentage starts at 470, both measured from the panel's
        // middle, so the two do not touch.
        popup.progressSlider = &share;
        popup.progressText = &Caption(Element(panel, "SharePercent", {0.5f, 1}, {540, -120}, {140, 56}),
                                      font::Large, colour::Gold);

        // The list scrolls up and down inside its window.
        eng::Object& view = Element(panel, "List", {0.5f, 0}, {0, 30}, {1320, 770}, {0.5f, 0});
        // The window of 770 shows four whole slots of 150 with their spacing of 14, and part of a
        // fifth.
        Fill(view, colour::Well, radius::Medium, true);
        eng::Object& content = ScrollColumn(view, kSlotSize.x, 14, {0, 0, 10, 10});
        for (const SuccessDefinition& d : successes)
            SuccessSlot(content, d);
        // The slots are already in place under this object, in the order of the data, when the
        // popup receives it.
        popup.slotParent = &content;
    });
}

}  // namespace content
