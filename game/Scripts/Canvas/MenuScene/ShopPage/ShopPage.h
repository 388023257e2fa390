#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Canvas/Utils/ScrollRectTools.h"

namespace selvane::keldwyn::ui {

// The shop tab: gold packs bought with gems, and a row of free gems given one after another. The
// top bar's counters open it on their section. It refreshes each time its tab shows it.
class ShopPage : public Page {
public:
    // The section the shop opens on when next shown: 0 none, 2 gems, 3 gold. Set by the top bar's
    // counters, and back to 0 after each showing.
    inline static int RedirectionId = 0;

    // Set in the scene.
    eng::Ref<ScrollRectTools> scrollRectTools;
    eng::Ref<eng::ui::RectTransform> gemGroup;
    eng::Ref<eng::ui::RectTransform> goldGroup;
    eng::Ref<eng::Object> goldSlotParent;
    eng::Ref<eng::Object> freeSlotParent;

    // The base step, then the asked section.
    void Start() override;
    // After the first showing: the asked section, then the refresh.
    void OnEnable() override;

    // Jumps to the asked section at once and forgets it.
    void CheckRedirection();
    // 1 while a free gem waits, whether or not the page is shown: the shop tab's badge.
    int GetNotification() const;

    bool IsStarted() const { return isStarted; }

protected:
    void OnSaveTriggered() override;

private:
    bool isStarted = false;
};

}  // namespace selvane::keldwyn::ui
