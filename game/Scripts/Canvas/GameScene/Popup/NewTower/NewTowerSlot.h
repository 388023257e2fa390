#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Session/GameAssets.h"

namespace selvane::keldwyn::ui {

// One choice of the build popup: a tower that can stand on the point, or an upgrade branch, with
// its current elixir price (red while the elixir is short) and a picture of its skill.
class NewTowerSlot : public eng::Component {
public:
    // Set in the template.
    eng::Ref<eng::ui::Text> costText;
    eng::Ref<eng::ui::Image> img;
    eng::Ref<eng::Object> upgradeIcon;
    eng::Ref<eng::ui::RectTransform> skillParent;

    // Raised by a click on an affordable choice.
    eng::Event<>& OnValidClickEvent() { return onValidClickEvent; }
    const core::TowerAsset& Tower() const { return tower; }
    bool IsUpgrade() const { return isUpgrade; }

    void Init(core::HumanPlayerManager& playerManager, const core::TowerAsset& tower, bool isUpgrade);
    // The tower's price for the side now; 0 without a side or a definition.
    int GetElixirCost() const;
    bool HasElixir() const;
    void UpdateUI();
    // Bound to the slot's button: an unaffordable choice ignores the click.
    void OnClick();

    void Start() override { UpdateUI(); }
    void Update() override { UpdateUI(); }

private:
    eng::Event<> onValidClickEvent;
    core::TowerAsset tower;
    eng::Ref<core::HumanPlayerManager> playerManager;
    bool isUpgrade = false;
};

}  // namespace selvane::keldwyn::ui
