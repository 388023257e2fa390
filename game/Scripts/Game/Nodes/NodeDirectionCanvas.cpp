/*
 * Shows arrows for the branches of a fork and lets a tap change the branch. Start counts the main
 * team's links and shows the panel if there are at least two; OnClick then edits the node's own
 * automatic flag and cursor, and Refresh redraws the arrows from them. The canvas stores no
 * selection itself, so the node remains the single source of the choice.
 */
#include "game/Scripts/Game/Nodes/NodeDirectionCanvas.h"

#include "engine/platform/Haptics.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::core {

namespace {

// The local player's side; a scene without a match still has one.
Team MainTeam() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->GetMainTeam() : Team::Human;
}

void Show(const eng::Ref<eng::Object>& object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

// The tap target is the handler on the node's object, not one on this canvas; null when either is
// absent.
ClickHandler* NodeDirectionCanvas::NodeClickHandler() const {
    return parentNode ? parentNode->Owner().Get<ClickHandler>() : nullptr;
}

void NodeDirectionCanvas::Awake() {
    // Hidden until Start knows how many branches there are.
    Show(parent, false);
}

void NodeDirectionCanvas::OnEnable() {
    if (ClickHandler* handler = NodeClickHandler()) {
        clickConnection = handler->OnClickAction.Add(this, [this] { OnClick(); });
    }
}

void NodeDirectionCanvas::OnDisable() {
    clickConnection.Disconnect();
}

void NodeDirectionCanvas::Start() {
    // Counted once, so path discovery for the main team must be finished before this runs; links
    // added later do not update pathCount or the panel.
    pathCount = parentNode ? parentNode->GetLinkedNodeCount(MainTeam()) : 0;
    Show(parent, pathCount > 1);
    // Has to follow the Show above, because Refresh returns early while the panel is hidden.
    Refresh();
    if (!tutoEmitter) return;
    ClickHandler* handler = NodeClickHandler();
    if (Tutorial* tutorial = Tutorial::Instance(); tutorial && handler)
        tutorial->ActiveDirectionStep(*handler);
}

void NodeDirectionCanvas::OnClick() {
    if (!parentNode) return;
    AutoPathNode& node = *parentNode;
    const Team team = MainTeam();
    if (node.HasAutoDirection) {
        node.HasAutoDirection = false;
        node.ResetCurrentLinkedNode(team);
    } else if (node.SetNextNodeId(team)) {
        node.HasAutoDirection = true;
    }
    if (auto* haptics = GetWorld().Find<eng::Haptics>()) haptics->Play(eng::HapticPreset::LightImpact);
    OnDirectionChangedEvent.Invoke();
    Refresh();
}

void NodeDirectionCanvas::Refresh() {
    if (!parent || !parent->IsShown() || !parentNode) return;
    const AutoPathNode& node = *parentNode;
    const Team team = MainTeam();
    // Automatic mode lights the arrow of every branch; manual mode lights just the one under the
    // cursor.
    const auto shows = [&](EPathDirection direction) {
        return node.HasAutoDirection ? node.HasDirection(direction, team)
                                     : node.GetCurrentDirection(team) == direction;
    };
    Show(up, shows(EPathDirection::Forward));
    Show(down, shows(EPathDirection::Backward));
    Show(left, shows(EPathDirection::Left));
    Show(right, shows(EPathDirection::Right));
    if (scaleTween) scaleTween->StartSequence();
}

}  // namespace selvane::keldwyn::core
