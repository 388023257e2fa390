#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/Scripts/Canvas/GameScene/Game/ElixirSpawnAnimation.h"
#include "game/Scripts/Canvas/GameScene/Game/UnitCard.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Canvas/Widgets/SmoothSlider.h"
#include "game/Scripts/Game/GameManager/GameManager.h"

namespace selvane::keldwyn::ui {

// The battle page: the hand of unit cards, the elixir bar, the shared player health, the speed
// toggle and the pause button. It turns card requests into summons and opens the result page
// when the match ends.
class GamePage : public Page {
public:
    // Set in the scene.
    eng::Ref<eng::Object> cardParent;
    eng::Ref<eng::ui::Slider> elixirSlider;
    eng::Ref<eng::ui::Text> elixirAmountText;
    eng::Ref<ElixirSpawnAnimation> elixirSpawnAnimation;
    eng::Ref<SmoothHealthSlider> playerHealth;
    eng::TemplateRef pfVictoryPage;
    eng::TemplateRef pfDefeatPage;
    eng::TemplateRef pfPausePopup;
    eng::Ref<eng::Animator> animator;
    // The summoning tutorial's overlay, hidden by default.
    eng::Ref<eng::Object> tutoSumoning;

    core::HumanPlayerManager* PlayerManager() const { return playerManager.Get(); }
    // Active cards under the card parent, in hierarchy order.
    std::vector<UnitCard*> GetCards() const;
    // Called by the summoning tutorial: shows its overlay and locks the page.
    void ActiveTutoSumoning();
    // Bound to the pause button.
    void OpenPausePopup();
    // Reloads the battle scene straight away, without the curtain.
    void Reset();

    void Start() override;
    void Update() override;

protected:
    void OnSaveTriggered() override {}

private:
    void HandleCardRequest(UnitCard& card);
    void HandleStateEnter(GameManager::EState state);
    void HandleHit();
    eng::Routine OpenResultPage(eng::TemplateRef page);

    eng::Ref<core::HumanPlayerManager> playerManager;
    eng::ScopedConnections connections;
};

}  // namespace selvane::keldwyn::ui
