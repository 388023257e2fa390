/*
 * Connects the battle to its page. Start subscribes to the match state, the cards' clicks and the
 * player's hits, while Update polls the elixir each frame. A card click runs through
 * HandleCardRequest, which asks the human side for a soldier if the elixir suffices. Defeat or
 * victory locks the page and, after a short wait, opens the matching result page. The human side
 * is kept as a reference that is looked up again and tested at each use.
 */
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"

#include <string>

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Game/PausePopup.h"

namespace selvane::keldwyn::ui {

namespace {

bool MatchIsOver(const GameManager* match) {
    return match && (match->CurrentState() == GameManager::EState::Defeat ||
                     match->CurrentState() == GameManager::EState::Victory);
}

}  // namespace

std::vector<UnitCard*> GamePage::GetCards() const {
    return cardParent ? cardParent->GetAllInChildren<UnitCard>() : std::vector<UnitCard*>{};
}

void GamePage::Start() {
    Page::Start();
    GameManager* match = GameManager::Instance();
    if (!match) {
        eng::Log::Error("The battle page found no match manager");
        return;
    }
    // Subscribed before the human side is looked up, so the end of the match still opens a result
    // page when that side is not found.
    connections.Add(
        match->OnStateEnterEvent.Add(this, [this](GameManager::EState state) { HandleStateEnter(state); }));
    playerManager = match->HumanPlayer();
    core::HumanPlayerManager* side = playerManager.Get();
    if (!side) {
        eng::Log::Error("The battle page found no human side");
        return;
    }
    for (UnitCard* card : GetCards()) {
        card->Init(*side);
        // The handler holds a tested reference instead of the loop's raw pointer, so a card that
        // no longer exists is skipped.
        eng::Ref<UnitCard> ref = card;
        connections.Add(card->OnClickEvent().Add(this, [this, ref] {
            if (ref) HandleCardRequest(*ref);
        }));
    }
    if (elixirSpawnAnimation) elixirSpawnAnimation->Init(*side);
    if (playerHealth) playerHealth->SetValue(1, false);
    if (core::HealthModule* health = side->HealthModule())
        connections.Add(health->OnHit().Add(this, [this](auto&&...) { HandleHit(); }));
    if (const core::PlayerElixirModule* elixir = side->PlayerElixirModule(); elixir && elixirSlider) {
        // The maximum is read only here; Update refreshes just the value.
        elixirSlider->maxValue = elixir->MaxValue();
        elixirSlider->SetValue(elixir->CurrentValue());
    }
}

void GamePage::Update() {
    const core::HumanPlayerManager* side = playerManager.Get();
    const core::PlayerElixirModule* elixir = side ? side->PlayerElixirModule() : nullptr;
    if (!elixir) return;
    // The cast drops the fraction, so 4.9 elixir shows as 4 and the number does not promise a
    // point that is not there yet.
    if (elixirAmountText) elixirAmountText->text = std::to_string(static_cast<int>(elixir->CurrentValue()));
    if (elixirSlider) elixirSlider->SetValue(elixir->CurrentValue());
}

void GamePage::HandleCardRequest(UnitCard& card) {
    // A request that reaches a finished battle (a card still held) must not switch the page back on.
    if (MatchIsOver(GameManager::Instance())) return;
    if (tutoSumoning) tutoSumoning->SetActive(false);
    // Undoes the lock of ActiveTutoSumoning. This happens before the price check, so a request
    // that cannot be paid also ends the tutorial overlay.
    SetInteractable(true);
    core::HumanPlayerManager* side = playerManager.Get();
    const core::PlayerElixirModule* elixir = side ? side->PlayerElixirModule() : nullptr;
    if (!elixir || !card.UnitSO()) return;
    if (elixir->CurrentValue() >= static_cast<float>(card.UnitSO()->elixirCost))
        side->SummonSoldier(card.Id());
}

void GamePage::HandleHit() {
    if (animator) animator->SetTrigger("OnHit");
    const core::HumanPlayerManager* side = playerManager.Get();
    const core::HealthModule* health = side ? side->HealthModule() : nullptr;
    if (playerHealth && health) playerHealth->SetValue(health->GetNormalizedValue(), true);
}

void GamePage::HandleStateEnter(GameManager::EState state) {
    if (state != GameManager::EState::Defeat && state != GameManager::EState::Victory) return;
    if (animator) animator->SetTrigger("OnDisabled");
    // The lock stays for good: HandleCardRequest, which would unlock the page, returns early once
    // the match is over.
    SetInteractable(false);
    StartRoutine(OpenResultPage(state == GameManager::EState::Victory ? pfVictoryPage : pfDefeatPage));
}

// The template reference is taken by value, because the routine outlives the call that started it
// and reads the reference after the wait. The page chain is looked up after the wait for the same
// reason.
eng::Routine GamePage::OpenResultPage(eng::TemplateRef page) {
    co_await eng::Seconds(0.5f);
    GUIManager* chain = GUIManager::Instance();
    if (!page || !chain) {
        eng::Log::Info("The battle is over; no result page to open yet");
        co_return;
    }
    chain->CreateNewPage<Page>(page, false);
}

// The lock lasts until HandleCardRequest accepts a card request in a running match, which hides
// the overlay and unlocks the page.
void GamePage::ActiveTutoSumoning() {
    if (tutoSumoning) tutoSumoning->SetActive(true);
    SetInteractable(false);
}

void GamePage::OpenPausePopup() {
    CreateNewPopup<PausePopup>(pfPausePopup);
}

void GamePage::Reset() {
    GetWorld().LoadScene("GameScene");
}

}  // namespace selvane::keldwyn::ui
