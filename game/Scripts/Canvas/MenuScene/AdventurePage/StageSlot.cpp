/*
 * Derives a stage button's look and its right to start from the save. UpdateUI draws the lock,
 * frame and stars from the same queries that Click and StartGame use. A start raises the event
 * first, then fills the game data, then asks for the scene change.
 */
#include "game/Scripts/Canvas/MenuScene/AdventurePage/StageSlot.h"

#include <string>

#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"

namespace selvane::keldwyn::ui {

bool StageSlot::IsValid() const {
    // Stage 1 has no stage before it to check, so it is open even without a save.
    if (stageId == 1) return true;
    core::SaveController* save = core::SaveController::Instance();
    // Stage 26 needs stage 25, so the first stage of a difficulty depends on the last of the one
    // before.
    return save && save->GetAdventureStageById(stageId - 1) != nullptr;
}

int StageSlot::GetStarAmount() const {
    core::SaveController* save = core::SaveController::Instance();
    const auto* stage = save ? save->GetAdventureStageById(stageId) : nullptr;
    // A stage without a save entry has no stars, the same as an open stage not yet won.
    return stage ? stage->starCount : 0;
}

int StageSlot::GetLevelId() const {
    return core::GameData::LevelIdOfStage(stageId);
}

void StageSlot::UpdateUI() {
    const bool valid = IsValid();
    const int stars = GetStarAmount();
    if (eng::ui::Text* t = valueText.Get()) t->text = std::to_string(stageId);
    if (eng::ui::Image* f = frame.Get())
        f->sprite = !valid ? lockedSprite : stars == 0 ? validSprite : claimSprite;
    if (eng::ui::Image* s = leftStar.Get()) s->SetEnabled(stars > 0);
    // Stars fill left, right, then centre: a count of 2 lights the two outer ones.
    if (eng::ui::Image* s = rightStar.Get()) s->SetEnabled(stars > 1);
    if (eng::ui::Image* s = centerStar.Get()) s->SetEnabled(stars > 2);
    if (eng::Object* o = lockIcon.Get()) o->SetActive(!valid);
    if (eng::Object* o = starGroup.Get()) o->SetActive(valid);
    if (eng::Object* o = validBorder.Get()) o->SetActive(valid && stars == 0);
}

void StageSlot::Click() {
    if (IsValid()) StartGame();
}

void StageSlot::StartGame() {
    // Checked again because callers can reach this without going through Click.
    if (!IsValid()) {
        eng::Log::Info("Stage " + std::to_string(stageId) + " is locked; no battle starts");
        return;
    }
    OnBattleStartEvent.Invoke();
    core::SaveController* save = core::SaveController::Instance();
    const bool gold = save && save->HasGoldBoost();
    const bool attack = save && save->HasAttackBoost();
    const bool health = save && save->HasHealthBoost();
    // Filled before the scene change is requested, so the battle's set-up is in place by then.
    if (core::GameData* data = core::GameData::Instance())
        data->InitGameData(stageId, GetLevelId(), gold, attack, health);
    if (core::SessionManager* session = core::SessionManager::Instance()) {
        session->GoToScene(core::ESceneName::GameScene);
    } else {
        eng::Log::Error("StageSlot: no session to change scene with");
    }
}

}  // namespace selvane::keldwyn::ui
