#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Tuto/LessonPause.h"

namespace selvane::keldwyn::core {

// The summoning lesson's overlay on the battle page: while it is shown the match is paused, a hand
// and an arrow point at one unit card that stays usable while the rest of the interface is off,
// and the elixir display is drawn above the overlay. The page hides it on the next card request.
class TutorialSumoningStep : public eng::Component {
public:
    // Where the elixir display is drawn while the overlay is shown.
    static constexpr const char* ManaSortingLayer = "Canvas";
    static constexpr int ManaSortingOrder = 100;

    // Set in the scene.
    eng::Ref<eng::ui::RectTransform> card;
    eng::Ref<eng::ui::RectTransform> mana;
    eng::Ref<eng::ui::RectTransform> arrow;
    eng::Ref<eng::Object> clickTuto;

    void OnEnable() override;
    void OnDisable() override;

private:
    void RaiseMana();
    void LowerMana();

    LessonPause pause;
    // The canvas this overlay put on the elixir display, or the display's own and its sorting.
    eng::Ref<eng::ui::Canvas> addedCanvas;
    eng::Ref<eng::ui::Canvas> ownCanvas;
    bool ownOverride = false;
    std::string ownLayer;
    int ownOrder = 0;
};

}  // namespace selvane::keldwyn::core
