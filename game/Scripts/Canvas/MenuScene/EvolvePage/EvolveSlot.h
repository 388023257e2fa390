#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "game/GameData/Boosts/BoostSO.h"
#include "game/Scripts/Canvas/Widgets/NotificationWidget.h"

namespace selvane::keldwyn::core {
class BoostUnlockTip;
}

namespace selvane::keldwyn::ui {

// One step of the evolve track: a boost sold for gems, bought strictly after the slot before it.
// A tap shows its tip with the price, and the unlock button on the one slot that can be bought.
class EvolveSlot : public eng::Component {
public:
    // Set in the scene.
    std::shared_ptr<const core::BoostSO> boostSO;
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::Object> validIcon;
    eng::Ref<eng::Animator> animator;
    eng::Ref<NotificationWidget> notification;
    eng::Ref<eng::ui::Text> countText;
    eng::Ref<eng::ui::Image> frame;
    std::string lockSprite;
    std::string validSprite;
    std::string claimSprite;
    eng::Ref<core::BoostUnlockTip> unlockTip;
    // After a purchase, once it is saved.
    eng::Event<> OnUpgradeEvent;
    // When a tap shows the tip.
    eng::Event<> OnSelectedEvent;

    // Numbered by the page, from 1 at the bottom of the track.
    int Id() const { return id; }
    void SetId(int value) { id = value; }

    // Gives the tip its slot and shows the id.
    void Start() override;

    static int GetCostById(int id);
    int GetCost() const { return GetCostById(id); }
    bool IsClaimed() const;
    bool IsUnlocked() const;
    bool HasGemCondition() const;
    // The next slot to buy, with the gems for it.
    bool HasNotification() const;

    // Frame, check mark and badge by the slot's state.
    void UpdateUI();
    // Bound to the slot's button: shows the tip, unless it shows already.
    void OnClick();
    // The purchase, from the tip's unlock button: only the next slot, with the gems; saved at once.
    void UnlockBoost();

private:
    int id = 0;
};

}  // namespace selvane::keldwyn::ui
