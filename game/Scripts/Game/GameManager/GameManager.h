/*
 * Declares the match state machine together with the scene references its states work through. The
 * states are members of the manager, and the table beside them only points at them, so both live
 * exactly as long as the manager. Other code reads the sides, the level and the waves through
 * accessors that return null when a reference is empty. Game speed is changed through
 * SetPauseCount and SetTimeScaleLevel, which apply the result to the world at once.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/Team.h"
#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/LevelManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Game/GameManager/States/GameDefeatState.h"
#include "game/Scripts/Game/GameManager/States/GameRunningState.h"
#include "game/Scripts/Game/GameManager/States/GameStartingState.h"
#include "game/Scripts/Game/GameManager/States/GameVictoryState.h"
#include "game/Scripts/Game/GameManager/WaveManager.h"
#include "game/Scripts/Utils/SceneSingleton.h"

// Runs one battle: creates the level, steps the four match states and owns the game speed.
class GameManager : public selvane::keldwyn::core::SceneSingleton<GameManager> {
public:
    // None means that no state has been entered yet; it has no state object, so Update does
    // nothing while it is current.
    enum class EState : int {
        None = 0,
        Starting = 1,
        Running = 2,
        Defeat = 3,
        Victory = 4,
    };

    // The highest speed level; the level is used directly as the time scale, so 2 runs the battle
    // at double speed.
    static constexpr int MaxTimeScaleLevel = 2;

    // Scene references.
    eng::Ref<selvane::keldwyn::core::HumanPlayerManager> humanPlayer;
    eng::Ref<selvane::keldwyn::core::OrcPlayerManager> orcPlayer;
    eng::Ref<selvane::keldwyn::core::GameMetadataManager> gameMetadataManager;
    eng::Ref<eng::Object> levelParent;
    eng::Ref<selvane::keldwyn::core::WaveManager> waveManager;
    // The set-up record's level id, read once when the level is created.
    std::function<int()> levelIdSource;

    bool BlockWorldClick = false;
    // Raised at the end of each change of state, after the new state's Enter has returned.
    eng::Event<EState> OnStateEnterEvent;

    selvane::keldwyn::core::HumanPlayerManager* HumanPlayer() const { return humanPlayer.Get(); }
    selvane::keldwyn::core::OrcPlayerManager* OrcPlayer() const { return orcPlayer.Get(); }
    // Types are written in full in this class because several accessors share their type's name,
    // and inside the class the bare name means the method.
    selvane::keldwyn::core::WaveManager* WaveManager() const { return waveManager.Get(); }
    selvane::keldwyn::core::GameMetadataManager* GameMetadataManager() const {
        return gameMetadataManager.Get();
    }
    selvane::keldwyn::core::LevelManager* LevelManager() const { return levelManager.Get(); }
    // Replaces the reference only; the waves are handed to the wave manager in CreateLevel, not
    // here.
    void SetLevelManager(selvane::keldwyn::core::LevelManager* level) { levelManager = level; }

    selvane::keldwyn::core::GameStartingState& GameStartingState() { return startingState; }
    selvane::keldwyn::core::GameRunningState& GameRunningState() { return runningState; }
    selvane::keldwyn::core::GameDefeatState& GameDefeatState() { return defeatState; }
    selvane::keldwyn::core::GameVictoryState& GameVictoryState() { return victoryState; }

    EState CurrentState() const { return currentState; }
    bool IsRunning() const { return currentState == EState::Running; }
    // The Orc side for its team, else the human side.
    selvane::keldwyn::core::PlayerManager* GetPlayerByTeam(selvane::keldwyn::core::Team team) const;
    selvane::keldwyn::core::Team GetMainTeam() const { return selvane::keldwyn::core::Team::Human; }
    void Surrender();
    bool HasSurrender() const { return hasSurrender; }

    // A count rather than a flag, so overlapping pauses can be kept apart: with two held, dropping
    // to 1 still leaves the game stopped. Callers write the whole new count.
    int PauseCount() const { return pauseCount; }
    // Never below 0; the time scale is applied again on every write.
    void SetPauseCount(int value);
    int TimeScaleLevel() const { return timeScaleLevel; }
    // Levels outside 1..MaxTimeScaleLevel become 1.
    void SetTimeScaleLevel(int value);

    // Asking for the current state does nothing: no Exit, no Enter and no event.
    void ChangeGameState(EState nextState);
    // Sets the world's time scale from the pause count and the speed level; needed after any
    // direct change to either.
    void UpdateTimeScale();
    void CreateLevel();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    selvane::keldwyn::core::GameStartingState startingState;
    selvane::keldwyn::core::GameRunningState runningState;
    selvane::keldwyn::core::GameDefeatState defeatState;
    selvane::keldwyn::core::GameVictoryState victoryState;
    // Filled in Awake with pointers to the four members above, which must therefore stay at the
    // same address.
    std::map<EState, selvane::keldwyn::core::GameState*> states;
    // Set by CreateLevel, and left empty when no usable level was found.
    eng::Ref<selvane::keldwyn::core::LevelManager> levelManager;
    EState currentState = EState::None;
    // Goes to true in Surrender and is not reset by this class.
    bool hasSurrender = false;
    int timeScaleLevel = 1;
    int pauseCount = 0;
};

// The returned text is a string literal, so it stays valid for the whole run; a value outside the
// enum gives "Unknown".
std::string_view ToString(GameManager::EState state);
