#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/Utils/TemplatePreview.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"

namespace selvane::keldwyn::core {

// The home-feature buttons of the adventure page: the lucky wheel, the benedictions, the daily
// reward and the successes. They show as the player wins stages; each badge is its popup's own
// count, read from the popup's template, whether or not its button shows.
class HomeFeatures : public eng::Component {
public:
    // Set in the scene.
    eng::Ref<eng::Object> leftSide;
    eng::Ref<eng::Object> rightSide;
    eng::Ref<eng::Object> benediction;
    eng::Ref<eng::Object> success;
    eng::Ref<eng::Object> dailyGift;
    eng::Ref<eng::Object> wheel;
    eng::Ref<ui::NotificationWidget> luckyWheelNotification;
    eng::Ref<ui::NotificationWidget> boostNotification;
    eng::Ref<ui::NotificationWidget> questNotification;
    eng::Ref<ui::NotificationWidget> dailyRewardNotification;
    // Each popup's root carries an INotificationCount for its badge; without one the badge reads 0.
    eng::TemplateRef pfLuckyWheelPopup;
    eng::TemplateRef pfBenedictionsPopup;
    eng::TemplateRef pfQuestPopup;
    eng::TemplateRef pfDailyRewardPopup;

    // Runs UpdateUI once; later refreshes come from the adventure page's.
    void Start() override;
    void OnDestroy() override;

    void UpdateUI();
    void OnSaveUpdated() { UpdateUI(); }

    // Bound to the four buttons: each opens its popup on the current page.
    void OpenLuckyWheelPopup() { Open(pfLuckyWheelPopup); }
    void OpenBenedictionsPopup() { Open(pfBenedictionsPopup); }
    void OpenQuest() { Open(pfQuestPopup); }
    void OpenDailyReward() { Open(pfDailyRewardPopup); }

private:
    void Open(const eng::TemplateRef& pf);
    int CountOf(ui::TemplatePreview& preview, const eng::TemplateRef& pf);

    ui::TemplatePreview luckyWheelPreview;
    ui::TemplatePreview benedictionsPreview;
    ui::TemplatePreview questPreview;
    ui::TemplatePreview dailyRewardPreview;
};

}  // namespace selvane::keldwyn::core
