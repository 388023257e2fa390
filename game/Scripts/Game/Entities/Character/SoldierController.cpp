#include "game/Scripts/Game/Entities/Character/SoldierController.h"

#include "game/Scripts/Game/Entities/Modules/EntityMovableModule.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/PlayerElixirModule.h"
#include "game/Scripts/Utils/GameConfig.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::core {

namespace {

GameMetadataManager* Counters() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GameMetadataManager() : nullptr;
}

// The human side's elixir: on the side's object or under it.
PlayerElixirModule* HumanElixir() {
    const GameManager* manager = GameManager::Instance();
    const HumanPlayerManager* human = manager ? manager->HumanPlayer() : nullptr;
    return human ? human->Owner().GetInChildren<PlayerElixirModule>(true) : nullptr;
}

void Show(const eng::Ref<eng::Object>& object, bool show) {
    if (object && object->IsShown() != show) object->SetActive(show);
}

}  // namespace

void SoldierController::Awake() {
    UnitController::Awake();
    states = {{EState::Node, &nodeState}, {EState::Battle, &battleState}};
    battleModule = Owner().Get<IBattle>();
    movableModule = Owner().Get<IMovable>();
}

void SoldierController::Init(Team value, AutoPathNode* startingNode, ESpawnType /*spawnType*/) {
    team = value;
    nodeState.SetStartingNode(startingNode);
}

void SoldierController::Start() {
    UnitController::Start();
    for (auto& [state, behaviour] : states) {
        behaviour->CharacterController = this;
        behaviour->Init();
    }
    ChangeState(EState::Node);
    if (HealthModule* health = Owner().Get<HealthModule>()) {
        healthModule = health;
        health->OnDeath().Add(this, [this] { HandleDeath(); });
    }
    if (team == Team::Human) {
        if (GameMetadataManager* counters = Counters()) counters->HumanSummoned += 1;
    }
}

void SoldierController::Update() {
    if (auto it = states.find(currentState); it != states.end()) it->second->Tick();
    const HealthModule* health = healthModule.Get();
    Show(shield, health && health->HasShield());
}

void SoldierController::ChangeState(EState next) {
    if (next == currentState) return;
    if (auto it = states.find(currentState); it != states.end()) it->second->Exit();
    if (auto it = states.find(next); it != states.end()) it->second->Enter();
    currentState = next;
}

glm::vec3 SoldierController::GetDetectionPosition() const {
    return Owner().Position() + glm::vec3(0, 2, 0);
}

void SoldierController::ActiveBossBoost() {
    isBoss = true;
    if (StatsManager* stats = Stats()) {
        stats->AddModifier(StatModifier(GameConfig::BossBoost, StatModType::PercentMult, StatType::Health));
        stats->AddModifier(StatModifier(GameConfig::BossBoost, StatModType::PercentMult, StatType::Damage));
    }
    Owner().SetLocalScale(Owner().LocalScale() * 1.5f);
    // The aura hits with the boss's own, already boosted, damage.
    if (DamageField* field = damageField.Get()) {
        field->SetData(DamageUtils::GetDamageDataFromGO(&Owner()), team);
        field->Owner().SetActive(true);
    }
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActiveEliteOrc();
}

void SoldierController::ActiveSpeedBoost() {
    if (hasSpeedBoost) return;
    hasSpeedBoost = true;
    if (auto* movable = Owner().Get<EntityMovableModule>()) {
        movable->SetSpeedBoost(movable->SpeedBoost() + GameConfig::SoldierSpeedBoost);
    }
    if (StatsManager* stats = Stats()) {
        stats->AddModifier(
            StatModifier(GameConfig::SoldierSpeedBoost, StatModType::PercentAdd, StatType::AttackSpeed));
    }
    if (eng::ParticleSystem* vfx = boostVFX.Get(); vfx && !vfx->Owner().IsShown()) {
        vfx->Owner().SetActive(true);
        vfx->Play();
    }
}

void SoldierController::ActiveFuryMode() {
    if (team == Team::Orc) {
        if (StatsManager* stats = Stats()) {
            stats->AddModifier(
                StatModifier(GameConfig::CrystalBoost, StatModType::PercentAdd, StatType::Damage));
        }
        if (furyEyes && furyEyes->IsShown()) {
            if (furyWeaponVFX) furyWeaponVFX->SetLocalScale(furyWeaponVFX->LocalScale() + glm::vec3(0.5f));
        } else {
            Show(furyEyes, true);
            Show(furyWeaponVFX, true);
        }
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActiveOrcCrystal();
        return;
    }
    if (HealthModule* health = healthModule.Get()) health->AddArmor(1);
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ActiveHumanCrystal();
}

void SoldierController::HandleDeath() {
    GameMetadataManager* counters = Counters();
    if (team == Team::Orc) {
        if (counters) counters->OrcKill += 1;
        int reward = GameConfig::ElixirRewardByOrcKilled;
        eng::TemplateRef effect = pfNormalElixirPS;
        if (isBoss) {
            if (counters) counters->BossKill += 1;
            reward = GameConfig::ElixirRewardByBossKilled;
            effect = pfEliteElixirPS;
        }
        if (effect) GetWorld().Instantiate(*effect, nullptr, Owner().Position(), glm::quat(1, 0, 0, 0));
        if (PlayerElixirModule* elixir = HumanElixir()) elixir->AddElixir(reward);
    } else if (team == Team::Human) {
        if (counters) counters->HumanKill += 1;
    }
    onDeath.Invoke();
}

}  // namespace selvane::keldwyn::core
