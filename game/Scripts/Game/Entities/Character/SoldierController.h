#pragma once

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Game/Entities/Character/States/CharacterBattleState.h"
#include "game/Scripts/Game/Entities/Character/States/CharacterNodeState.h"
#include "game/Scripts/Game/Entities/Interfaces/IArrowSticking.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattle.h"
#include "game/Scripts/Game/Entities/Interfaces/IDetectable.h"
#include "game/Scripts/Game/Entities/Interfaces/IMovable.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/Entities/UnitController.h"
#include "game/Scripts/Game/Entities/Visuals/CharacterVisual.h"
#include "game/Scripts/Game/Explosion/DamageField.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"

namespace selvane::keldwyn::core {

// A summoned unit of either side: walks its lane node by node, fights what its targeting module
// picks, takes the boss, speed and fury boosts, and pays and counts its death.
class SoldierController : public UnitController, public IDetectable, public IArrowSticking {
public:
    enum class EState : int { None = 0, Node = 1, Battle = 2 };
    enum class ESpawnType : int { Normal = 0, Barracks = 1 };

    // Template references.
    eng::Ref<eng::Object> stickingTransform;
    eng::Ref<DamageField> damageField;  // the boss aura, a hidden child until the boss boost
    eng::Ref<eng::ParticleSystem> boostVFX;
    eng::Ref<eng::Object> shield;
    eng::Ref<eng::Object> lightningPoint;
    eng::Ref<eng::Object> furyEyes;
    eng::Ref<eng::Object> furyWeaponVFX;
    eng::TemplateRef pfNormalElixirPS;
    eng::TemplateRef pfEliteElixirPS;

    // Raised at the end of the death handler; the side's bookkeeping listens here.
    eng::Event<>& OnDeath() { return onDeath; }
    CharacterNodeState& NodeState() { return nodeState; }
    CharacterBattleState& BattleState() { return battleState; }
    IBattle* BattleModule() const { return battleModule.Get(); }
    IMovable* MovableModule() const { return movableModule.Get(); }
    ESpawnType SpawnType() const { return ESpawnType::Normal; }
    bool IsBoss() const { return isBoss; }
    EState CurrentState() const { return currentState; }
    eng::Object* LightningPoint() const { return lightningPoint.Get(); }
    void SetTeam(Team value) { team = value; }

    void Init(Team team, AutoPathNode* startingNode, ESpawnType spawnType = ESpawnType::Normal);
    void ChangeState(EState next);
    void ActiveBossBoost();
    void ActiveSpeedBoost();
    void ActiveFuryMode();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Team GetTeam() const override { return team; }
    int GetDetectionPriority() const override { return 0; }
    bool IsDetectable() const override { return true; }
    glm::vec3 GetDetectionPosition() const override;
    eng::Object* GetStickParent() const override { return stickingTransform.Get(); }

private:
    void EnterRoster();
    void HandleDeath();
    CharacterState* StateOf(EState state);

    eng::Event<> onDeath;
    CharacterNodeState nodeState;
    CharacterBattleState battleState;
    EState currentState = EState::None;
    eng::Ref<IBattle> battleModule;
    eng::Ref<IMovable> movableModule;
    bool isBoss = false;
    Team team = Team::None;
    eng::Ref<HealthModule> healthModule;
    eng::Ref<CharacterVisual> visual;  // the figure's, under this object
    // Where the visual and its animator were at start: only to ask for them early, never read.
    struct Hint {
        eng::InstanceId id = 0;
        const void* at = nullptr;
    };
    void Prefetch(const Hint& hint, int lines) const;
    Hint visualHint, animatorHint;
    bool hasSpeedBoost = false;
    bool shielded = false;     // what the health module last said of its shield bars
    bool shieldShown = false;  // what the shield object was last set to
};

}  // namespace selvane::keldwyn::core
