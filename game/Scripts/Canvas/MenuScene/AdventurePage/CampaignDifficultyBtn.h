#pragma once

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Canvas/Utils/TemplatePreview.h"

namespace selvane::keldwyn::core {
class SaveController;
}

namespace selvane::keldwyn::ui {

// The adventure page's difficulty button: it shows the selected difficulty's icon and name, as the
// chooser's entry for it has them, and opens the chooser.
class CampaignDifficultyBtn : public eng::Component {
public:
    // Raised when the chooser closes after a choice.
    eng::Event<> OnUpdate;

    // Set in the scene.
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::loc::LocalizedText> descriptionLSE;
    eng::TemplateRef pfCampaignDifficultyPopup;

    // Without an entry for the selected difficulty, the button keeps what it shows.
    void OnSaveUpdate(core::SaveController& saveController);
    // Bound to the button.
    void CampaignDifficultyClicked();

    void OnDestroy() override { chooser.Clear(); }

private:
    TemplatePreview chooser;
};

}  // namespace selvane::keldwyn::ui
