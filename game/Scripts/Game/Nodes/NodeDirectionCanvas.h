#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Nodes/AutoPathNode.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::core {

// The direction marker over a fork: shows the main team's branches and switches the fork on a tap,
// cycling automatic -> branch 1 -> ... -> branch n -> automatic.
class NodeDirectionCanvas : public eng::Component {
public:
    eng::Ref<AutoPathNode> parentNode;
    eng::Ref<tween::ScaleTween> scaleTween;
    eng::Ref<eng::Object> parent;  // the arrow panel, shown only over a fork
    eng::Ref<eng::Object> up;      // Forward
    eng::Ref<eng::Object> down;    // Backward
    eng::Ref<eng::Object> left;
    eng::Ref<eng::Object> right;
    eng::Event<> OnDirectionChangedEvent;
    bool tutoEmitter = false;

    int PathCount() const { return pathCount; }

    void OnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Refresh();
    ClickHandler* NodeClickHandler() const;

    int pathCount = 0;
    eng::Connection clickConnection;
};

}  // namespace selvane::keldwyn::core
