#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::ui {

// A screen: a full page or a popup. It rebuilds itself from the save while shown and reports
// how it was closed through OnClose (0 plain close, 1 closed after a choice).
class BaseGUI : public eng::Component {
public:
    // Subscribes to the save-changed signal and refreshes once, before the first frame.
    void Start() override;

    // Raised with the close action id; bound listeners first, then the chain's, then the opener's.
    eng::Event<int>& OnClose() { return onClose; }

    void Close() { CloseByActionId(0); }
    // Destroyed at the end of the frame; a screen already closing ignores further closes.
    virtual void CloseByActionId(int actionId);

    // True when the screen is not active in the hierarchy. Showing it refreshes it.
    bool Disable() const;
    void SetDisable(bool disable);

    // The screen's own input switch, kept in the input group on its object.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    bool HasSaveTriggerEvent() const { return hasSaveTriggerEvent; }
    // Turning it on refreshes at once, shown or not.
    void SetHasSaveTriggerEvent(bool on);

    // Set in the screen's template.
    bool hasSaveTriggerEvent = true;

protected:
    // Rebuilds everything shown from the save and the scene; never keeps save values between calls.
    virtual void OnSaveTriggered() = 0;

    friend class Page;
    friend class GUIManager;

private:
    eng::Event<int> onClose;
    bool closing = false;
};

}  // namespace selvane::keldwyn::ui
