#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

class TutorialFocusClick;

// The battle tutorial: nine one-shot lessons, each tied to a flag of the save's tutorial record.
// The first battle (stage 0) clears the flags and starts with the summoning lesson; the others
// come up the first time their situation happens in any battle. Every trigger sets its flag and
// shows its lesson after a wait in game time. Callers reach it through Instance(), which is absent
// in scenes without a tutorial.
class Tutorial : public SceneSingleton<Tutorial> {
public:
    // Waits in game time between a trigger and its lesson.
    static constexpr double SumoningDelay = 2;
    static constexpr double EliteOrcDelay = 3;
    static constexpr double CrystalDelay = 0.25;
    static constexpr double StructureManaDelay = 1;
    static constexpr double ConstructionDelay = 3;
    static constexpr double DirectionDelay = 1.5;
    static constexpr double MountConstructionDelay = 2;
    static constexpr double UpgradeDelay = 1;
    // Game time between showing a lesson and handing the world taps back.
    static constexpr double UnblockDelay = 0.1;

    // Scene objects, inactive until their step.
    eng::Ref<TutorialFocusClick> construction;
    eng::Ref<TutorialFocusClick> upgrade;
    eng::Ref<TutorialFocusClick> mountConstruction;
    eng::Ref<TutorialFocusClick> direction;
    // The first page of each information chain.
    eng::TemplateRef pfStructureManaInfoPopup;
    eng::TemplateRef pfEliteOrcInfoPopup;
    eng::TemplateRef pfOrcCrystalInfoPopup;
    eng::TemplateRef pfHumanCrystalInfoPopup;

    // Clears every flag and starts the summoning lesson; only in the first battle.
    void InitTuto();
    void ActiveSumoningStep();
    void ActiveEliteOrc();
    void ActiveOrcCrystal();
    void ActiveHumanCrystal();
    void ActiveStructureManaStep();
    void ActiveConstructionStep(ClickHandler& focus);
    void ActiveDirectionStep(ClickHandler& focus);
    void ActiveUpgradeStep(ClickHandler& focus);
    void ActiveMountConstructionStep(ClickHandler& focus);

    // Lessons on screen (information pages, tap markers, focus clicks) report while they are
    // shown. The global input comes back only when the last of them goes, so a lesson hidden by
    // another never hands the input back while that other is still up.
    void LessonShown() { ++shownLessons; }
    void LessonHidden() { shownLessons = shownLessons > 0 ? shownLessons - 1 : 0; }
    int ShownLessons() const { return shownLessons; }
    // The global input on, unless a lesson is still shown. Works without a tutorial too.
    static void ReleaseInput();

    void Start() override;

private:
    // False when the flag was already set; sets it otherwise.
    static bool Claim(bool& flag);
    eng::Routine SumoningRoutine();
    eng::Routine InfoRoutine(double delay, eng::TemplateRef page);
    eng::Routine FocusRoutine(double delay, eng::Ref<TutorialFocusClick> focus, eng::Ref<ClickHandler> target,
                              bool unblocks);
    void StartFocusStep(bool& flag, double delay, const eng::Ref<TutorialFocusClick>& focus,
                        ClickHandler& target, bool blocks);

    int shownLessons = 0;
};

}  // namespace selvane::keldwyn::core
