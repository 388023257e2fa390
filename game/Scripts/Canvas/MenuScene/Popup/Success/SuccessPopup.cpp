/*
 * Gives each quest slot the counter that belongs to its id and sums up progress over the slots.
 * GetGlobalQuestAmountById is the one map from id to counter, shared by sorting, redraw and badge,
 * so the three agree. Start orders the slots by waiting claims, and OnSaveTriggered redraws them
 * together with the overall share.
 */
#include "game/Scripts/Canvas/MenuScene/Popup/Success/SuccessPopup.h"

#include <algorithm>
#include <string>

#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui {

int SuccessPopup::GetGlobalQuestAmountById(int id) {
    const core::SaveController* save = core::SaveController::Instance();
    if (!save) return 0;
    using C = core::ELifetimeCounter;
    // The ids must match those set on the slots. A slot with an id that has no case gets a counter
    // of 0.
    switch (id) {
        case 1:
            return save->MaxAdventureStageId();
        case 2:
            return save->AdventureStarCount();
        case 3:
            return save->Counter(C::DailyQuestCompletedCount);
        case 4:
            return save->MaxEvolveBoostId();
        case 5:
            return save->Counter(C::EliteOrcKilledCount);
        case 6:
            return save->Counter(C::OrcKilledCount);
        case 7:
            return save->Counter(C::SoldierSummonedCount);
        case 8:
            return save->Counter(C::StructureKilledCount);
        case 9:
            return save->Counter(C::TowerConstructionCount);
        case 10:
            return save->UnitLevelMaxCount();
        case 11:
            return save->UnitLevelMax();
        case 12:
            return save->Counter(C::BattleVictoryCount);
        default:
            return 0;
    }
}

std::vector<QuestSlot*> SuccessPopup::Slots(bool hidden) const {
    const eng::Object* parent = slotParent.Get();
    return parent ? parent->GetAllInChildren<QuestSlot>(hidden) : std::vector<QuestSlot*>{};
}

void SuccessPopup::Start() {
    Popup::Start();
    std::vector<QuestSlot*> slots = Slots();
    // Counted once before the sort, so the comparison works on fixed numbers and does not repeat
    // the level loops.
    std::vector<int> counts;
    for (QuestSlot* slot : slots)
        counts.push_back(slot->GetNotificationCount(GetGlobalQuestAmountById(slot->Id())));
    std::vector<std::size_t> order(slots.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted so that counts still line up with slots. Counts of 0, 2, 0 and 1 give the
    // order 1, 3, 0, 2; the stable sort keeps slots with equal counts in their former order.
    std::stable_sort(order.begin(), order.end(),
                     [&counts](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    std::vector<QuestSlot*> sorted;
    for (const std::size_t i : order)
        sorted.push_back(slots[i]);
    core::Utils::ProcessLayoutSortingList(sorted);
}

void SuccessPopup::OnSaveTriggered() {
    for (QuestSlot* slot : Slots())
        slot->UpdateUI(GetGlobalQuestAmountById(slot->Id()));
    // This is a share from 0 to 1 in spite of the method's name. The percentage is cut, not
    // rounded: 5 of 8 levels is 0.625 and shows 62%.
    const float share = GetTotalQuestCount();
    if (eng::ui::Text* text = progressText.Get())
        text->text = std::to_string(static_cast<int>(share * 100)) + "%";
    if (eng::ui::Slider* slider = progressSlider.Get()) slider->SetNormalizedValue(share);
}

float SuccessPopup::GetTotalQuestCount() const {
    int claimed = 0, levels = 0;
    for (QuestSlot* slot : Slots()) {
        // The stored level is the next one to claim, so one less is the number claimed: level 4
        // adds 3.
        claimed += slot->GetData().level - 1;
        levels += slot->MaxLevel();
    }
    // Both sides are cast first, as an integer division would stay at 0 until the last level is
    // claimed. Without slots the share is 0, which avoids dividing by zero.
    return levels > 0 ? static_cast<float>(claimed) / static_cast<float>(levels) : 0.0f;
}

int SuccessPopup::GetNotificationCount() {
    int sum = 0;
    // Asks for hidden slots too, so the badge includes claims waiting in them.
    for (QuestSlot* slot : Slots(true))
        sum += slot->GetNotificationCount(GetGlobalQuestAmountById(slot->Id()));
    return sum;
}

}  // namespace selvane::keldwyn::ui
