/*
 * Spends a turn summoning soldiers one at a time. Init lists the side's soldier ids, Enter sets
 * the group size and the first id, and Tick summons until the count is reached, then asks the
 * brain for another action. With no ids listed, the first Tick ends the turn.
 */
#include "game/Scripts/Game/GameManager/AI/Actions/AISummoningAction.h"

#include "engine/platform/Random.h"
#include "game/Scripts/Game/GameManager/AI/AIManager.h"
#include "game/Scripts/Session/GameAssets.h"

namespace selvane::keldwyn::core {

int AISummoningAction::SelectCharacterId() const {
    if (characterIdList.empty()) return 0;
    const int index = eng::Random::Global().Range(0, static_cast<int>(characterIdList.size()));
    return characterIdList[static_cast<std::size_t>(index)];
}

void AISummoningAction::Init() {
    characterIdList.clear();
    const AIManager* manager = Manager();
    const GameAssets* assets = GameAssets::Instance();
    if (!manager || !assets) return;
    const GameData::TeamData data = manager->TeamData();
    if (!data.units) return;
    // Towers are units too, but have no soldier template.
    for (const GameData::UnitData& unit : *data.units)
        if (assets->GetSoldierById(unit.unitId, false)) characterIdList.push_back(unit.unitId);
}

void AISummoningAction::Enter() {
    unitToSummon = eng::Random::Global().Range(3, 6);
    unitSummonCount = 0;
    selectedCharacterId = SelectCharacterId();
    spawnTime = 0;
}

void AISummoningAction::Tick() {
    AIManager* manager = Manager();
    if (!manager) return;
    if (selectedCharacterId <= 0 || unitSummonCount >= unitToSummon) {
        manager->SetRandomAction();
        return;
    }
    spawnTime += manager->GetWorld().DeltaTime();
    if (spawnTime < spawnDuration) return;
    HumanPlayerManager* side = manager->PlayerManager();
    // A refused summon leaves spawnTime past the threshold, so the next frame tries again without
    // another full wait.
    if (!side || !side->SummonSoldier(selectedCharacterId)) return;
    spawnTime = 0;
    unitSummonCount += 1;
    // A draw below 0.8 keeps the same unit; from 0.8 up the id is drawn again and can land on the
    // same one.
    if (eng::Random::Global().Value01() >= NewCharacterChance) selectedCharacterId = SelectCharacterId();
}

}  // namespace selvane::keldwyn::core
