#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"

#include <algorithm>
#include <string>

namespace selvane::keldwyn::ui {

void NotificationWidget::SetCount(int v) {
    count = std::max(v, 0);
    if (eng::Object* f = frame.Get()) f->SetActive(v > 0);
    if (Text* t = text.Get())
        t->SetText(count > limitDisplay ? std::to_string(limitDisplay) + "+" : std::to_string(count));
}

void RewardSlot::SetAmount(int v) {
    amount = v;
    if (Text* t = amountText.Get()) t->SetText(std::to_string(v));
}

void RewardSlot::DoubleAmount() {
    SetAmount(2 * amount);
    OnDoubleEvent.Invoke();
}

}  // namespace selvane::keldwyn::ui
