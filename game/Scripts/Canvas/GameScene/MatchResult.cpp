/*
 * Gives the result pages their shared steps as free functions that keep no state: building reward
 * lines, adding the battle's counters to the save, reporting to the backend and changing scene.
 * Services are looked up at each call, and a missing one is handled here, so the caller need not
 * test for it. MatchCounters is the exception: its result can be null and must be tested before it
 * is passed to AddToLifetimeCounters.
 */
#include "game/Scripts/Canvas/GameScene/MatchResult.h"

#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/Saturate.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui::match_result {

// The returned list can be shorter than the rewards, since a reward without a usable template is
// skipped, so its indices need not match those of the rewards.
std::vector<RewardSlot*> ShowRewardLines(eng::Object* parent, std::span<const core::RewardData> rewards) {
    std::vector<RewardSlot*> lines;
    if (!parent) return lines;
    // Old lines go first, so calling this again replaces the list instead of doubling it. They are
    // removed even if no new line can be made.
    core::Utils::ClearChildrenOfParent<RewardSlot>(*parent);
    const GUIAssets* assets = GUIAssets::Instance();
    for (const core::RewardData& reward : rewards) {
        const eng::TemplateRef line = assets ? assets->GetRewardSlotById(reward.type) : nullptr;
        if (!line) continue;
        eng::Object& created = parent->GetWorld().Instantiate(*line, parent);
        RewardSlot* slot = created.Get<RewardSlot>();
        if (!slot) {
            eng::Log::Error("Reward line template " + line->name + " has no reward slot");
            // The object already sits under the parent, so it must be destroyed or it would stay
            // there as a line without an amount.
            parent->GetWorld().Destroy(created);
            continue;
        }
        slot->SetAmount(reward.amount);
        lines.push_back(slot);
    }
    return lines;
}

// Each call adds to the totals, so it must run once per battle; a second call would count the same
// battle twice.
void AddToLifetimeCounters(core::SaveController& saves, const core::GameMetadataManager& counters,
                           Outcome outcome) {
    using Id = core::ELifetimeCounter;
    saves.AddToCounter(Id::OrcKilledCount, counters.OrcKill);
    saves.AddToCounter(Id::EliteOrcKilledCount, counters.BossKill);
    saves.AddToCounter(Id::SoldierKillCount, counters.HumanKill);
    saves.AddToCounter(Id::SoldierSummonedCount, counters.HumanSummoned);
    saves.AddToCounter(Id::TowerConstructionCount, counters.TowerConstructionCount);
    // Towers and crystals share one lifetime counter: 3 towers and 1 crystal add 4.
    if (outcome == Outcome::Victory)
        saves.AddToCounter(Id::StructureKilledCount,
                           core::SaturatingAdd(counters.OrcTowerLost, counters.OrcCrystalLost));
    else
        saves.AddToCounter(Id::BattleDefeatCount, 1);
    saves.AddToCounter(Id::BattleCount, 1);
}

void ReportToBackend(std::initializer_list<BackendSend> sends) {
    cloud::PlayFabEvents* events = cloud::PlayFabEvents::Instance();
    if (!events) {
        eng::Log::Error("PlayFab event error: no backend events service in this scene");
        return;
    }
    for (const BackendSend& send : sends) {
        if (const eng::Result<void> sent = send(*events); !sent.Ok()) {
            eng::Log::Error("PlayFab event error: " + sent.Error());
            // Sends that already succeeded are not undone, so the order of the list decides what
            // still gets through.
            return;
        }
    }
}

void GoToScene(core::ESceneName scene) {
    if (core::SessionManager* session = core::SessionManager::Instance())
        session->GoToScene(scene);
    else
        eng::Log::Error("The result page found no session manager; the scene stays");
}

const core::GameMetadataManager* MatchCounters() {
    const ::GameManager* match = ::GameManager::Instance();
    const core::GameMetadataManager* counters = match ? match->GameMetadataManager() : nullptr;
    if (!counters) eng::Log::Error("The result page found no battle counters; none are added");
    return counters;
}

}  // namespace selvane::keldwyn::ui::match_result
