#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::ui {

// A second curtain that no scene places: scene changes use GlobalCanvas.
class MasterCanvas : public core::SceneSingleton<MasterCanvas> {
public:
    bool CloudsLoading() const { return cloudsLoading; }
    // A new value fires "OnClose" (true) or "OnOpen" (false); an equal one does nothing.
    void SetCloudsLoading(bool on);

    eng::Ref<CurtainAnimator> cloudsLoadingAnimator;

private:
    bool cloudsLoading = false;
};

}  // namespace selvane::keldwyn::ui
