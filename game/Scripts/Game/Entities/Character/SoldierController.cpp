#include "game/Scripts/Game/Entities/Character/SoldierController.h"

#include "game/Scripts/Game/Entities/Character/TeamRoster.h"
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
    battleModule = Owner().Get<IBattle>();
    movableModule = Owner().Get<IMovable>();
}

void SoldierController::Init(Team value, AutoPathNode* startingNode, ESpawnType /*spawnType*/) {
    team = value;
    nodeState.SetStartingNode(startingNode);
    if (Started()) EnterRoster();
}

void SoldierController::EnterRoster() {
    // Only while this controller is what the object answers for its entity, so that the roster
    // never says other than the object would.
    if (Owner().Get<IEntity>() == static_cast<const IEntity*>(this))
        TeamRoster::Of(GetWorld()).Set(Owner(), team);
}

void SoldierController::OnDestroy() {
    if (TeamRoster* roster = GetWorld().Find<TeamRoster>()) roster->Remove(Owner());
}

void SoldierController::Start() {
    UnitController::Start();
    for (CharacterState* behaviour : {StateOf(EState::Node), StateOf(EState::Battle)}) {
        behaviour->CharacterController = this;
        behaviour->Init();
    }
    ChangeState(EState::Node);
    EnterRoster();
    shieldShown = shield && shield->IsShown();
    visual = Owner().GetInChildren<CharacterVisual>(true);
    if (const CharacterVisual* look = visual.Get()) {
        visualHint = {visual.Id(), look};
        if (const eng::Animator* animator = look->WalkingAnimator())
            animatorHint = {animator->Id(), animator};
    }
    if (HealthModule* health = Owner().Get<HealthModule>()) {
        healthModule = health;
        health->OnDeath().Add(this, [this] { HandleDeath(); });
        shielded = health->HasShield();
        health->OnShieldEvent.Add(this, [this](bool standing) { shielded = standing; });
    }
    if (team == Team::Human) {
        if (GameMetadataManager* counters = Counters()) counters->HumanSummoned += 1;
    }
}

CharacterState* SoldierController::StateOf(EState state) {
    switch (state) {
        case EState::Node:
            return &nodeState;
        case EState::Battle:
            return &battleState;
        case EState::None:
            break;
    }
    return nullptr;
}

void SoldierController::Update() {
    // The figure's visual and its animator lie elsewhere on the heap: ask for them now, so that
    // they arrive while this frame's decisions are taken.
    Prefetch(visualHint, 5);
    Prefetch(animatorHint, 1);
    // The path as it stood when the frame began, before this frame's decisions.
    if (EntityMovableModule::PathLinesShown(GetWorld())) {
        if (const auto* movable = Owner().Get<EntityMovableModule>()) movable->DrawPath();
    }
    if (CharacterState* state = StateOf(currentState)) state->Tick();
    // Only this controller shows or hides the shield, so only a change of shield needs the object.
    if (shielded != shieldShown) {
        Show(shield, shielded);
        shieldShown = shielded;
    }
    // The figure walks as this frame's decisions left the agent; nothing else moves it before
    // the crowd's update.
    if (CharacterVisual* look = visual.Get(); look && look->IsActive() && look->Started())
        look->ShowWalking();
}

void SoldierController::Prefetch(const Hint& hint, int lines) const {
    // A hint asks for memory without reading it, so one left behind by a destroyed target is harmless.
    eng::Registry::Prefetch(hint.id);
    if (!hint.at) return;
    for (int i = 0; i < lines; ++i)
        __builtin_prefetch(static_cast<const char*>(hint.at) + 64 * i);
}

void SoldierController::ChangeState(EState next) {
    if (next == currentState) return;
    if (CharacterState* state = StateOf(currentState)) state->Exit();
    if (CharacterState* state = StateOf(next)) state->Enter();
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
