/*
 * Keeps the currency counters in step with the save and routes taps on them to the shop. Start
 * subscribes to the save's event and also draws once, since otherwise the texts would wait for the
 * next save.
 */
#include "game/Scripts/Canvas/MenuScene/TopBar/Consumables.h"

#include <string>

#include "game/Scripts/Canvas/MenuScene/ShopPage/ShopPage.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::core {

namespace {
// These must match the numbers that ShopPage::CheckRedirection tests.
constexpr int kShopGemGroup = 2;
constexpr int kShopGoldGroup = 3;
}  // namespace

void Consumables::Start() {
    if (SaveController* save = SaveController::Instance())
        save->OnSaveTriggered.Add(this, [this] { OnSaveTriggered(); });
    OnSaveTriggered();
}

void Consumables::OnSaveTriggered() {
    const SaveController* save = SaveController::Instance();
    if (!save) return;
    if (eng::ui::Text* t = gemText.Get()) t->text = std::to_string(save->Gem());
    if (eng::ui::Text* t = goldText.Get()) t->text = std::to_string(save->Gold());
    if (eng::ui::Text* t = luckyTicketText.Get()) t->text = std::to_string(save->LuckyTicket());
}

void Consumables::GoldClicked() {
    // Set before Select, because the page reads and clears the number when it is shown.
    ui::ShopPage::RedirectionId = kShopGoldGroup;
    if (ui::BottomNavBtn* shop = shopNav.Get()) shop->Select();
}

void Consumables::GemClicked() {
    ui::ShopPage::RedirectionId = kShopGemGroup;
    if (ui::BottomNavBtn* shop = shopNav.Get()) shop->Select();
}

}  // namespace selvane::keldwyn::core
