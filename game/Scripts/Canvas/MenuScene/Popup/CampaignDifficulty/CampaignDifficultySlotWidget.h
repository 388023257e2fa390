#pragma once

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

namespace selvane::keldwyn::core {
class SaveController;
}

namespace selvane::keldwyn::ui {

// One difficulty of the chooser: its lock, whether it is the selected one, and its name with the
// share of its stars won.
class CampaignDifficultySlotWidget : public eng::Component {
public:
    // Set in the scene. The description's string has the variable "1" for the star share.
    int id = 1;
    eng::Ref<eng::loc::LocalizedText> descriptionLSE;
    eng::Ref<eng::Object> validIcon;
    eng::Ref<eng::Object> lockIcon;
    eng::Ref<eng::ui::Button> btn;
    eng::Ref<eng::ui::Image> icon;
    eng::Event<> OnClickedEvent;

    int Id() const { return id; }
    eng::loc::LocalizedString DescriptionLS() const;
    eng::ui::Image* Icon() const { return icon.Get(); }
    eng::ui::Button* Btn() const { return btn.Get(); }

    // The difficulty of the stage after the last one won.
    static int GetMaxDifficulty();

    void OnSaveUpdate(core::SaveController& saveController);
    // Bound to the entry's button.
    void SlotClicked() { OnClickedEvent.Invoke(); }
};

}  // namespace selvane::keldwyn::ui
