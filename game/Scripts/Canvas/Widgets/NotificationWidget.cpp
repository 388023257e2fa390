/*
 * Puts badge counts and reward amounts into their labels; with limitDisplay at 9, a count of 9
 * reads "9" and 10 reads "9+".
 */
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"

#include <algorithm>
#include <string>

namespace selvane::keldwyn::ui {

void NotificationWidget::SetCount(int v) {
    count = std::max(v, 0);
    if (eng::Object* f = frame.Get()) f->SetActive(v > 0);
    if (eng::ui::Text* t = text.Get())
        t->text = count > limitDisplay ? std::to_string(limitDisplay) + "+" : std::to_string(count);
}

void RewardSlot::SetAmount(int v) {
    amount = v;
    if (eng::ui::Text* t = amountText.Get()) t->text = std::to_string(v);
}

void RewardSlot::DoubleAmount() {
    SetAmount(2 * amount);
    // Raised after the amount is set, so listeners read the doubled one.
    OnDoubleEvent.Invoke();
}

}  // namespace selvane::keldwyn::ui
