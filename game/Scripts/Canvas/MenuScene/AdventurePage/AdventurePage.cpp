/*
 * Fits one fixed set of stage slots to whichever difficulty the save has selected. Awake collects
 * the slots, and each save refresh gives them stage ids from their list position before they
 * redraw. FocusCamera searches those ids for the last stage won, so the slots must be numbered
 * before it runs. Enabling and disabling the page also shows and hides the map world.
 */
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventurePage.h"

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Canvas/MenuScene/AdventurePage/AdventureStages.h"
#include "game/Scripts/Canvas/Utils/ShownChildren.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui {

namespace {

// Where a slot stands in the map's world: the middle of its rectangle on a world-space canvas.
glm::vec3 WorldCentre(const eng::Object& slot) {
    const auto* rect = slot.Get<eng::ui::RectTransform>();
    if (!rect) return slot.Position();
    const auto corners = rect->WorldCorners();
    // The mean of the four corners is the middle wherever the rectangle's pivot lies.
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

}  // namespace

void AdventurePage::Awake() {
    // List order matters here: a slot's index decides its stage number.
    stageSlotLits.clear();
    if (eng::Object* parent = stageParent.Get())
        for (StageSlot* slot : ShownInChildren<StageSlot>(*parent))
            stageSlotLits.emplace_back(slot);
}

void AdventurePage::Start() {
    Page::Start();
    FocusCamera();
}

void AdventurePage::OnEnable() {
    if (eng::Object* w = world.Get()) w->SetActive(true);
}

void AdventurePage::OnDisable() {
    // A world already being destroyed is left alone, as this also runs while the scene is torn
    // down.
    if (eng::Object* w = world.Get(); w && !w->IsDestroying()) w->SetActive(false);
}

void AdventurePage::OnSaveTriggered() {
    core::SaveController* save = core::SaveController::Instance();
    if (!save) return;
    const int difficulty = save->AdventureSelectedDifficulty();
    for (std::size_t i = 0; i < stageSlotLits.size(); ++i)
        if (StageSlot* slot = stageSlotLits[i].Get())
            slot->SetStageId(AdventureStages::StageId(difficulty, static_cast<int>(i)));
    for (const eng::Ref<StageSlot>& slot : stageSlotLits)
        if (StageSlot* s = slot.Get()) s->UpdateUI();
    if (core::HomeFeatures* features = homeFeatures.Get()) features->OnSaveUpdated();
    if (CampaignDifficultyBtn* button = difficultyBtn.Get()) button->OnSaveUpdate(*save);
}

void AdventurePage::FocusCamera() {
    const core::SaveController* save = core::SaveController::Instance();
    core::CameraController* camera = core::CameraController::Instance();
    if (!save || !camera) return;
    const int last = save->GetLastAdventureStageId();
    for (const eng::Ref<StageSlot>& slot : stageSlotLits) {
        const StageSlot* s = slot.Get();
        // When the last stage won belongs to another difficulty, no slot matches and the camera
        // stays where it is.
        if (!s || s->StageId() != last) continue;
        const glm::vec3 target = camera->GetTargetPosition();
        // Only z changes: a slot centred at z 40 sends the camera's target to z 55, with x and y
        // as they were.
        camera->GoTo({target.x, target.y, WorldCentre(s->Owner()).z + FocusAhead}, 1, 0.1f, nullptr);
        return;
    }
}

}  // namespace selvane::keldwyn::ui
