/*
 * Lets a tower be previewed and built on an empty slot. A choice puts a ghost in place of the
 * slot's look, losing focus takes it away, and confirming asks the paying side for the tower,
 * after which the point destroys its own object. On start the slot may also receive a default
 * tower, or hand its click handler to the tutorial.
 */
#include "game/Scripts/Game/Entities/Towers/ConstructionPoint.h"

#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Entities/Towers/TowerStateController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::core {

namespace {

void Show(const eng::Ref<eng::Object>& object, bool show) {
    if (eng::Object* o = object.Get()) o->SetActive(show);
}

}  // namespace

void ConstructionPoint::RemoveSketch() {
    if (TowerSketchController* sketch = iSketch.Get()) GetWorld().Destroy(sketch->Owner());
    // Reset by hand so that UnFocus sees no ghost straight away, even if the destroyed object
    // lasts until the end of the frame.
    iSketch.Reset();
}

void ConstructionPoint::UnFocus() {
    TowerBrain::UnFocus();
    // CreateSketch hides the look only together with a ghost, so with none there is nothing to
    // restore.
    if (!iSketch) return;
    Show(visual, true);
    RemoveSketch();
}

void ConstructionPoint::ActiveUpgrade(const TowerSO& towerSO) {
    TowerBrain::ActiveUpgrade(towerSO);
    CreateSketch(towerSO);
}

void ConstructionPoint::CreateSketch(const TowerSO& towerSO) {
    const GameAssets* assets = GameAssets::Instance();
    const TowerAsset* asset = assets ? assets->GetTowerById(towerSO.id) : nullptr;
    if (!asset || !asset->pfSketch) return;
    // A second choice replaces the first ghost rather than leaving it standing.
    RemoveSketch();
    eng::Object& ghost =
        GetWorld().Instantiate(*asset->pfSketch, nullptr, Owner().Position(), Owner().Rotation());
    iSketch = ghost.Get<TowerSketchController>();
    Show(visual, false);
}

bool ConstructionPoint::ValidUpgrade(const TowerSO& towerSO) {
    // The ghost goes first, so a refused build leaves the slot with its normal look and no sketch
    // on it.
    UnFocus();
    const ::GameManager* manager = ::GameManager::Instance();
    HumanPlayerManager* human = manager ? manager->HumanPlayer() : nullptr;
    return human && BuildFor(*human, towerSO);
}

bool ConstructionPoint::BuildFor(HumanPlayerManager& side, const TowerSO& towerSO) {
    // A point already built on this frame is gone at its end: it builds once.
    if (Owner().IsDestroying()) return false;
    TowerStateController* tower = side.TryCreateTower(Owner(), towerSO.id);
    if (!tower) return false;
    tower->IsDetectable = isDetectable;
    // Only once the tower exists: when the side cannot create it, the point stays for another try.
    GetWorld().Destroy(Owner());
    return true;
}

std::span<const TowerAsset> ConstructionPoint::GetUpgrades() const {
    GameAssets* assets = GameAssets::Instance();
    if (!assets) return {};
    return assets->GetTowers();
}

void ConstructionPoint::Start() {
    TowerBrain::Start();
    const ::GameManager* manager = ::GameManager::Instance();
    // Stays null for Team::None, so such a point remains an empty slot even with a default
    // template set.
    PlayerManager* side = nullptr;
    if (manager && team == Team::Human) side = manager->HumanPlayer();
    if (manager && team == Team::Orc) side = manager->OrcPlayer();
    if (defaultPfTower && side) {
        if (TowerStateController* tower = side->CreateTowerFromPf(Owner(), *defaultPfTower)) {
            // Straight to Normal, the state a built tower reaches when its construction timer runs
            // out.
            tower->ChangeState(TowerStateController::EState::Normal);
            GetWorld().Destroy(Owner());
        }
    }
    if (team != Team::Human || !isTutoConstructionEmitter) return;
    ClickHandler* handler = Get<ClickHandler>();
    Tutorial* tutorial = Tutorial::Instance();
    if (!handler || !tutorial) return;
    if (isDetectable)
        tutorial->ActiveConstructionStep(*handler);
    else
        tutorial->ActiveMountConstructionStep(*handler);
}

}  // namespace selvane::keldwyn::core
