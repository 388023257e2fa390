/*
 * Turns one turn of the brain into one tower. Init gathers the side's construction points, Enter
 * draws a point and a tower from what is left, and Tick keeps asking that point to build until it
 * succeeds or the choice falls away, then gives the turn back through SetRandomAction. The manager
 * must be set before Init, since without it the list stays empty and IsValid is false.
 */
#include "game/Scripts/Game/GameManager/AI/Actions/AICreateTowerAction.h"

#include <algorithm>

#include "game/Scripts/Game/GameManager/AI/AIManager.h"
#include "game/Scripts/Session/GameAssets.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {

void AICreateTowerAction::Init() {
    constructionPointList.clear();
    const AIManager* manager = Manager();
    if (!manager) return;
    for (eng::Object* object : manager->GetWorld().FindAllWithTag(ConstructionPoint::Tag)) {
        ConstructionPoint* point = object->Get<ConstructionPoint>();
        if (point && point->GetTeam() == manager->GetTeam()) constructionPointList.emplace_back(point);
    }
}

std::vector<eng::Ref<ConstructionPoint>>& AICreateTowerAction::GetValidConstructionPoint() {
    // Prunes the member list itself, so a dropped point stays dropped until Init runs again. A
    // point being destroyed can still be reached through its reference, hence the second test.
    std::erase_if(constructionPointList, [](const eng::Ref<ConstructionPoint>& point) {
        return !point || point->Owner().IsDestroying();
    });
    return constructionPointList;
}

std::vector<std::shared_ptr<const TowerSO>> AICreateTowerAction::GetValidTowerId() const {
    std::vector<std::shared_ptr<const TowerSO>> list;
    if (GameAssets* assets = GameAssets::Instance())
        for (const TowerAsset& tower : assets->GetTowers())
            if (tower.towerSO) list.push_back(tower.towerSO);
    return list;
}

bool AICreateTowerAction::IsValid() {
    return !GetValidConstructionPoint().empty() && !GetValidTowerId().empty();
}

void AICreateTowerAction::Enter() {
    auto& points = GetValidConstructionPoint();
    auto towers = GetValidTowerId();
    if (points.empty() || towers.empty()) {
        if (AIManager* manager = Manager()) manager->SetRandomAction();
        return;
    }
    constructionPoint = Utils::GetRandomElementFromList(points, false);
    towerSO = Utils::GetRandomElementFromList(towers, false);
}

void AICreateTowerAction::Tick() {
    AIManager* manager = Manager();
    if (!manager) return;
    ConstructionPoint* point = constructionPoint.Get();
    HumanPlayerManager* side = manager->PlayerManager();
    // Built with the side's own elixir; until it can pay, it tries again each frame.
    if (point && !point->Owner().IsDestroying() && towerSO && side && !point->BuildFor(*side, *towerSO))
        return;
    // Reached after a successful build, but also when the point, the tower or the side is missing,
    // so a lost point cannot hold the turn.
    manager->SetRandomAction();
}

}  // namespace selvane::keldwyn::core
