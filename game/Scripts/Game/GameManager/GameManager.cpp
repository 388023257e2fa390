/*
 * Drives a battle from set-up to its end. Awake registers the singleton, fills the state table and
 * creates the level; Start links the states to this manager and enters Starting, and from then on
 * Update ticks whichever state is current. Every change of state goes through ChangeGameState,
 * which keeps the order of Exit, Enter and the event. Pause count and speed level are stored apart
 * and meet in UpdateTimeScale.
 */
#include "game/Scripts/Game/GameManager/GameManager.h"

#include <sstream>
#include <string>

#include "game/Scripts/Game/GameManager/GameMetadataManager.h"
#include "game/Scripts/Game/GameManager/LevelManager.h"
#include "game/Scripts/Game/GameManager/Players/HumanPlayerManager.h"
#include "game/Scripts/Game/GameManager/Players/OrcPlayerManager.h"
#include "game/Scripts/Game/GameManager/WaveManager.h"

using namespace selvane::keldwyn::core;

std::string_view ToString(GameManager::EState state) {
    // Without a default case, a compiler that checks enum switches can point out a state left out
    // here.
    switch (state) {
        case GameManager::EState::None:
            return "None";
        case GameManager::EState::Starting:
            return "Starting";
        case GameManager::EState::Running:
            return "Running";
        case GameManager::EState::Defeat:
            return "Defeat";
        case GameManager::EState::Victory:
            return "Victory";
    }
    return "Unknown";
}

PlayerManager* GameManager::GetPlayerByTeam(Team team) const {
    OrcPlayerManager* orc = orcPlayer.Get();
    if (orc && team == orc->Team()) return orc;
    // Also the answer for the Orc team when no Orc side is set; null when there is no human side
    // either.
    return humanPlayer.Get();
}

void GameManager::Surrender() {
    // Set before the human side is told, so code running inside that call already sees
    // HasSurrender() as true.
    hasSurrender = true;
    if (HumanPlayerManager* human = humanPlayer.Get()) human->Surrender();
}

void GameManager::SetPauseCount(int value) {
    pauseCount = value < 0 ? 0 : value;
    UpdateTimeScale();
}

void GameManager::SetTimeScaleLevel(int value) {
    if (value == timeScaleLevel) return;
    // Too high a level wraps to normal speed instead of being capped: with a maximum of 2, asking
    // for 3 gives 1.
    timeScaleLevel = value < 1 || value > MaxTimeScaleLevel ? 1 : value;
    UpdateTimeScale();
}

void GameManager::UpdateTimeScale() {
    // Any pause wins over the speed level, which is kept: at level 2 a pause gives 0, and the
    // return to a count of 0 gives 2 again.
    GetWorld().SetTimeScale(pauseCount > 0 ? 0.0f : static_cast<float>(timeScaleLevel));
    std::ostringstream text;
    text << GetWorld().TimeScale();
    eng::Log::Info("New time scale: " + text.str());
}

void GameManager::ChangeGameState(EState nextState) {
    if (nextState == currentState) return;
    eng::Log::Info("Changed game state from <" + std::string(ToString(currentState)) + "> to <" +
                   std::string(ToString(nextState)) + ">.");
    // None has no entry in the table, so the first change runs no Exit. Exit still sees the old
    // state, while Enter and the listeners see the new one.
    if (const auto it = states.find(currentState); it != states.end()) it->second->Exit();
    currentState = nextState;
    if (const auto it = states.find(nextState); it != states.end()) it->second->Enter();
    OnStateEnterEvent.Invoke(nextState);
}

void GameManager::CreateLevel() {
    eng::Object* parent = levelParent.Get();
    selvane::keldwyn::core::LevelManager* level =
        parent ? parent->GetInChildren<selvane::keldwyn::core::LevelManager>() : nullptr;
    // A level already placed under the parent wins; the resource is loaded only without one, and a
    // copy that lacks a LevelManager is destroyed again.
    if (!level) {
        const std::string path = "Levels/Level" + std::to_string(levelIdSource ? levelIdSource() : 0);
        if (const eng::TemplateRef resource = GetWorld().LoadResource(path)) {
            eng::Object& copy = GetWorld().Instantiate(*resource, parent);
            level = copy.Get<selvane::keldwyn::core::LevelManager>();
            if (!level) {
                eng::Log::Error("Level resource '" + path + "' carries no LevelManager");
                GetWorld().Destroy(copy);
            }
        } else {
            eng::Log::Error("Level resource '" + path + "' not found and no level placed in the scene");
        }
    }
    levelManager = level;
    if (level && waveManager) waveManager->SetWaveSO(level->WaveSO());
}

void GameManager::Awake() {
    SceneSingleton<GameManager>::Awake();
    if (Instance() != this) return;  // a duplicate, already on its way out
    states = {{EState::Starting, &startingState},
              {EState::Running, &runningState},
              {EState::Defeat, &defeatState},
              {EState::Victory, &victoryState}};
    CreateLevel();
}

void GameManager::Start() {
    // The states need their manager before ChangeGameState below enters the first of them.
    for (auto& [_, state] : states)
        state->SetGameManager(this);
    UpdateTimeScale();
    ChangeGameState(EState::Starting);
}

void GameManager::Update() {
    if (const auto it = states.find(currentState); it != states.end()) it->second->Tick();
}
