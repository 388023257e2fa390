#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::ui {

// The loading curtain that hides scene changes. Each call acts only from the other state.
class GlobalCanvas : public core::SceneSingleton<GlobalCanvas> {
public:
    void StartCloudLoading();
    void StopCloudLoading();
    bool IsOpen() const { return isOpen; }

    // Set in the scene: takes the triggers "OnClose" and "OnOpen".
    eng::Ref<CurtainAnimator> laodingAnimator;
    eng::Event<> OnLoadingStartEvent;
    eng::Event<> OnLoadingStopEvent;

private:
    bool isOpen = true;
};

}  // namespace selvane::keldwyn::ui
