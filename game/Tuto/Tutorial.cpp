/*
 * Turns battle events into one-shot lessons. Each trigger claims its flag in the save's tutorial
 * record, then starts a coroutine that waits and shows an information page, a focus click or the
 * summoning overlay. Two locks keep the player from acting meanwhile: the global interface input,
 * held here for summoning, and the block on world taps, held for summoning and for the focus
 * lessons that ask for it. The routine that follows a block also lifts it, even when its lesson
 * could not be shown.
 */
#include "game/Tuto/Tutorial.h"

#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Game/GamePage.h"
#include "game/Scripts/Game/Entities/Towers/TowerClickFocusHandler.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Tuto/TutoInfoPopup.h"
#include "game/Tuto/TutorialFocusClick.h"

namespace selvane::keldwyn::core {

namespace {

// Null without a save controller, and then the triggers do nothing. The pointer leads into the
// controller's own record, so a claim changes the running save directly.
PlayerData::Tuto* Flags() {
    SaveController* saves = SaveController::Instance();
    return saves ? &saves->Tutorial() : nullptr;
}

void SetGlobalInput(bool on) {
    if (ui::GUIManager* gui = ui::GUIManager::Instance()) gui->SetInteractable(on);
}

void SetBlockWorldClick(bool on) {
    if (::GameManager* match = ::GameManager::Instance()) match->BlockWorldClick = on;
}

}  // namespace

void Tutorial::ReleaseInput() {
    const Tutorial* tutorial = Instance();
    if (tutorial && tutorial->shownLessons > 0) return;
    SetGlobalInput(true);
}

bool Tutorial::Claim(bool& flag) {
    if (flag) return false;
    // Set at the trigger and not when the lesson appears, so a second trigger during the wait is
    // refused.
    flag = true;
    return true;
}

void Tutorial::Start() {
    const GameData* data = GameData::Instance();
    if (data && data->StageIndex == 0) InitTuto();
}

void Tutorial::InitTuto() {
    // The reset has to come first: a summoning flag left from an earlier play would make the next
    // call return without a lesson.
    if (PlayerData::Tuto* flags = Flags()) flags->Reset();
    ActiveSumoningStep();
}

void Tutorial::ActiveSumoningStep() {
    PlayerData::Tuto* flags = Flags();
    if (!flags || !Claim(flags->sumoningStep)) return;
    SetGlobalInput(false);
    SetBlockWorldClick(true);
    StartRoutine(SumoningRoutine());
}

eng::Routine Tutorial::SumoningRoutine() {
    co_await eng::Seconds(SumoningDelay);
    TowerClickFocusHandler::ResetFocus();
    // With no game page open the lesson is skipped, but the routine still runs on to give back the
    // taps and the input taken at the trigger.
    const ui::GUIManager* gui = ui::GUIManager::Instance();
    if (auto* page = gui ? dynamic_cast<ui::GamePage*>(gui->CurrentPage()) : nullptr)
        page->ActiveTutoSumoning();
    // The overlay pauses the match, so this wait ends only once the card has been tapped.
    co_await eng::Seconds(UnblockDelay);
    SetBlockWorldClick(false);
    ReleaseInput();
}

// The template is taken by value because the coroutine outlives the call that starts it. If no
// page is open after the wait, the lesson is lost, its flag being set already.
eng::Routine Tutorial::InfoRoutine(double delay, eng::TemplateRef page) {
    co_await eng::Seconds(delay);
    const ui::GUIManager* gui = ui::GUIManager::Instance();
    if (ui::Page* current = gui ? gui->CurrentPage() : nullptr; current && page)
        current->CreateNewPopup<TutoInfoPopup>(page);
}

void Tutorial::ActiveEliteOrc() {
    if (PlayerData::Tuto* flags = Flags(); flags && Claim(flags->eliteOrc))
        StartRoutine(InfoRoutine(EliteOrcDelay, pfEliteOrcInfoPopup));
}

void Tutorial::ActiveOrcCrystal() {
    if (PlayerData::Tuto* flags = Flags(); flags && Claim(flags->orcCrystalStep))
        StartRoutine(InfoRoutine(CrystalDelay, pfOrcCrystalInfoPopup));
}

void Tutorial::ActiveHumanCrystal() {
    if (PlayerData::Tuto* flags = Flags(); flags && Claim(flags->humanCrystalStep))
        StartRoutine(InfoRoutine(CrystalDelay, pfHumanCrystalInfoPopup));
}

void Tutorial::ActiveStructureManaStep() {
    if (PlayerData::Tuto* flags = Flags(); flags && Claim(flags->structureDestroyedManaStep))
        StartRoutine(InfoRoutine(StructureManaDelay, pfStructureManaInfoPopup));
}

void Tutorial::StartFocusStep(bool& flag, double delay, const eng::Ref<TutorialFocusClick>& focus,
                              ClickHandler& target, bool blocks) {
    if (!Claim(flag)) return;
    // The block starts at the trigger, so world taps are already off during the wait. It comes
    // after the claim, since a refused trigger starts no routine to lift it.
    if (blocks) SetBlockWorldClick(true);
    StartRoutine(FocusRoutine(delay, focus, &target, blocks));
}

eng::Routine Tutorial::FocusRoutine(double delay, eng::Ref<TutorialFocusClick> focus,
                                    eng::Ref<ClickHandler> target, bool unblocks) {
    co_await eng::Seconds(delay);
    // The target may have been destroyed during the wait, hence the check through its reference.
    // Init comes before activation so that the lesson knows its target when it is enabled.
    if (TutorialFocusClick* lesson = focus.Get(); lesson && target) {
        lesson->Init(*target);
        lesson->Owner().SetActive(true);
    }
    // A lesson that set no block must not lift one that another lesson may be holding. For
    // construction, the block lasts 3 + 0.1 = 3.1 s of game time.
    if (!unblocks) co_return;
    co_await eng::Seconds(UnblockDelay);
    SetBlockWorldClick(false);
}

void Tutorial::ActiveConstructionStep(ClickHandler& focus) {
    if (PlayerData::Tuto* flags = Flags())
        StartFocusStep(flags->constructionStep, ConstructionDelay, construction, focus, true);
}

void Tutorial::ActiveDirectionStep(ClickHandler& focus) {
    if (PlayerData::Tuto* flags = Flags())
        StartFocusStep(flags->directionStep, DirectionDelay, direction, focus, true);
}

void Tutorial::ActiveMountConstructionStep(ClickHandler& focus) {
    if (PlayerData::Tuto* flags = Flags())
        StartFocusStep(flags->mountConstructionStep, MountConstructionDelay, mountConstruction, focus, true);
}

void Tutorial::ActiveUpgradeStep(ClickHandler& focus) {
    // The upgrade lesson leaves the world taps alone.
    if (PlayerData::Tuto* flags = Flags())
        StartFocusStep(flags->upgradeStep, UpgradeDelay, upgrade, focus, false);
}

}  // namespace selvane::keldwyn::core
