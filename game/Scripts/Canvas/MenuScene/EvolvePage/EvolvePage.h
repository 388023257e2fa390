#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/MenuScene/EvolvePage/EvolveSlot.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Canvas/Utils/ScrollRectTools.h"
#include "game/Scripts/Tweens/ValueTween.h"

namespace selvane::keldwyn::ui {

// The evolve tab: a vertical track of boosts bought with gems, strictly in order, with two sliders
// of the progress along it; the track snaps to the next slot to buy whenever the page shows.
class EvolvePage : public Page {
public:
    // Set in the scene.
    eng::Ref<eng::Object> slotParent;
    // Animated after a purchase, by its tween.
    eng::Ref<eng::ui::Slider> globalSlider;
    eng::Ref<core::ValueTween> globalSliderTween;
    // Set at every refresh.
    eng::Ref<eng::ui::Slider> localSlider;
    eng::Ref<ScrollRectTools> scrollRectTools;

    // Numbers the slots from the bottom of the track and binds their purchase and selection.
    void Awake() override;
    // The base step, then the global slider and the snap.
    void Start() override;
    // Snaps again each time the tab shows the page.
    void OnEnable() override;

    // Centres the next slot to buy (the last one once the track is complete); nothing before the
    // first purchase.
    void Snap();
    // 1 when the track has a next slot and the gems pay for it; counts every slot, shown or not.
    int GetNotificationCount() const;

    const std::vector<eng::Ref<EvolveSlot>>& Slots() const { return slots; }

protected:
    // Every slot, then the local slider.
    void OnSaveTriggered() override;

private:
    // last / (n - 1), the share of the track bought, for n slots.
    float Progress(int last) const;
    void AnimateGlobalSlider();

    std::vector<eng::Ref<EvolveSlot>> slots;
    bool isStarted = false;
};

}  // namespace selvane::keldwyn::ui
