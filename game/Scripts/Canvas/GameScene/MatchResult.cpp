#include "game/Scripts/Canvas/GameScene/MatchResult.h"

#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/Saturate.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::ui::match_result {

std::vector<RewardSlot*> ShowRewardLines(eng::Object* parent, std::span<const core::RewardData> rewards) {
    std::vector<RewardSlot*> lines;
    if (!parent) return lines;
    core::Utils::ClearChildrenOfParent<RewardSlot>(*parent);
    const GUIAssets* assets = GUIAssets::Instance();
    for (const core::RewardData& reward : rewards) {
        const eng::TemplateRef line = assets ? assets->GetRewardSlotById(reward.type) : nullptr;
        if (!line) continue;
        eng::Object& created = parent->GetWorld().Instantiate(*line, parent);
        RewardSlot* slot = created.Get<RewardSlot>();
        if (!slot) {
            eng::Log::Error("Reward line template " + line->name + " has no reward slot");
            parent->GetWorld().Destroy(created);
            continue;
        }
        slot->SetAmount(reward.amount);
        lines.push_back(slot);
    }
    return lines;
}

void AddToLifetimeCounters(core::SaveController& saves, const core::GameMetadataManager& counters,
                           Outcome outcome) {
    using core::SaturatingAdd;
    saves.SetOrcKilledCount(SaturatingAdd(saves.OrcKilledCount(), counters.OrcKill));
    saves.SetEliteOrcKilledCount(SaturatingAdd(saves.EliteOrcKilledCount(), counters.BossKill));
    saves.SetSoldierKillCount(SaturatingAdd(saves.SoldierKillCount(), counters.HumanKill));
    saves.SetSoldierSummonedCount(SaturatingAdd(saves.SoldierSummonedCount(), counters.HumanSummoned));
    saves.SetTowerConstructionCount(
        SaturatingAdd(saves.TowerConstructionCount(), counters.TowerConstructionCount));
    if (outcome == Outcome::Victory) {
        saves.SetStructureKilledCount(SaturatingAdd(
            saves.StructureKilledCount(), SaturatingAdd(counters.OrcTowerLost, counters.OrcCrystalLost)));
    } else {
        saves.SetBattleDefeatCount(SaturatingAdd(saves.BattleDefeatCount(), 1));
    }
    saves.SetBattleCount(SaturatingAdd(saves.BattleCount(), 1));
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
