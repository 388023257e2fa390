/*
 * Gives fury to soldiers of the crystal's own side and pays out when an Orc crystal falls. Each
 * physics step gathers the colliders in range, filters them to soldiers not yet boosted, and
 * remembers their ids. Death arrives through the handler connected in PlayerStructure, whose
 * virtual call lands in the override here.
 */
#include "game/Scripts/Game/PlayerStructures/Crystal/CrystalController.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/GameLightning.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/PlayerElixirModule.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::core {

void CrystalController::FixedUpdate() {
    eng::Physics* physics = GetWorld().Find<eng::Physics>();
    if (!physics) return;
    for (eng::Collider* collider :
         physics->OverlapSphere(Owner().Position(), range, eng::LayerMask{hitMask})) {
        SoldierController* soldier = collider->Owner().Get<SoldierController>();
        if (!soldier || soldier->GetTeam() != team) continue;
        const eng::InstanceId id = soldier->GetInstanceId();
        // Ids are not removed, so a soldier who leaves and returns gets no second boost. The check
        // also covers a soldier found through several colliders in the same step.
        if (std::find(entityBoostIdList.begin(), entityBoostIdList.end(), id) != entityBoostIdList.end())
            continue;
        soldier->ActiveFuryMode();
        entityBoostIdList.push_back(id);
        // The id is already stored by now, so without a lightning template the soldier still gets
        // its fury and just the bolt is left out.
        if (!pfGameLightning) continue;
        eng::Object& bolt = GetWorld().Instantiate(*pfGameLightning, nullptr);
        if (GameLightning* lightning = bolt.Get<GameLightning>()) {
            // Either end of the bolt falls back to the whole object when it has no dedicated
            // lightning point.
            lightning->StartTarget = lightningPoint.Get() ? lightningPoint.Get() : &Owner();
            lightning->EndTarget = soldier->LightningPoint() ? soldier->LightningPoint() : &soldier->Owner();
        }
    }
}

void CrystalController::HandleDeath() {
    // The base call comes before the team check so that crystals of both sides get the shared
    // death explosion.
    PlayerStructure::HandleDeath();
    if (team != Team::Orc) return;
    if (pfStructureElixirPS)
        GetWorld().Instantiate(*pfStructureElixirPS, nullptr, Owner().Position(), glm::quat(1, 0, 0, 0));
    const ::GameManager* manager = ::GameManager::Instance();
    // Without a match, human side or elixir module the payment is skipped, yet the tutorial step
    // below still runs.
    if (HumanPlayerManager* human = manager ? manager->HumanPlayer() : nullptr) {
        if (PlayerElixirModule* elixir = human->PlayerElixirModule())
            elixir->AddElixir(GameConfig::ElixirRewardByStructureKilled);
    }
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActiveStructureManaStep();
}

}  // namespace selvane::keldwyn::core
