/*
 * OnEnable applies five changes and OnDisable takes back the same five, so a change added to one
 * needs its counterpart in the other. Most are plain switches, but the elixir display needs a
 * record: RaiseMana notes whether it added a canvas or borrowed the display's own, and LowerMana
 * works from that note.
 */
#include "game/Tuto/TutorialSumoningStep.h"

#include "engine/ui/InputGroup.h"

namespace selvane::keldwyn::core {

namespace {

void Show(eng::Object* object, bool on) {
    if (object) object->SetActive(on);
}

void CardIgnoresParents(eng::ui::RectTransform* card, bool on) {
    if (auto* group = card ? card->Owner().Get<eng::ui::InputGroup>() : nullptr)
        group->ignoreParentGroups = on;
}

}  // namespace

void TutorialSumoningStep::OnEnable() {
    Show(clickTuto.Get(), true);
    pause.Hold();
    CardIgnoresParents(card.Get(), true);
    Show(arrow ? &arrow->Owner() : nullptr, true);
    RaiseMana();
}

void TutorialSumoningStep::OnDisable() {
    Show(clickTuto.Get(), false);
    pause.Release();
    CardIgnoresParents(card.Get(), false);
    Show(arrow ? &arrow->Owner() : nullptr, false);
    LowerMana();
}

void TutorialSumoningStep::RaiseMana() {
    eng::ui::RectTransform* display = mana.Get();
    // A recorded canvas means the display is already raised. Going on would save the raised
    // sorting as the display's own, and LowerMana would then restore the wrong values.
    if (!display || addedCanvas || ownCanvas) return;
    eng::ui::Canvas* canvas = display->Owner().Get<eng::ui::Canvas>();
    if (canvas) {
        ownCanvas = canvas;
        ownOverride = canvas->overrideSorting;
        ownLayer = canvas->sortingLayerName;
        ownOrder = canvas->sortingOrder;
    } else {
        canvas = &display->Owner().Add<eng::ui::Canvas>();
        addedCanvas = canvas;
    }
    canvas->overrideSorting = true;
    canvas->sortingLayerName = ManaSortingLayer;
    canvas->sortingOrder = ManaSortingOrder;
}

void TutorialSumoningStep::LowerMana() {
    // Only the canvas added here goes; a canvas the display had keeps its own sorting.
    if (eng::ui::Canvas* canvas = addedCanvas.Get()) GetWorld().Destroy(*canvas);
    if (eng::ui::Canvas* canvas = ownCanvas.Get()) {
        canvas->overrideSorting = ownOverride;
        canvas->sortingLayerName = ownLayer;
        canvas->sortingOrder = ownOrder;
    }
    // Both records are emptied, or the guard in RaiseMana would stop the next showing from raising
    // the display.
    addedCanvas.Reset();
    ownCanvas.Reset();
}

}  // namespace selvane::keldwyn::core
