/*
 * Turns health module hits into floating numbers. A hit passes the layer filter, becomes text with
 * size and color, and goes to a routine that waits before creating the message object under this
 * manager. CreateMessage also serves other callers, who bypass the layer filter.
 */
#include "game/Scripts/Game/WorldCanvas/GameWorldCanvasManager.h"

#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"
#include "game/Scripts/Game/WorldCanvas/WorldCanvasMessage.h"

void GameWorldCanvasManager::Start() {
    // Held in hitListener, whose scope ends the subscription with this manager; the lambda
    // captures this and must not outlive it.
    hitListener.Add(selvane::keldwyn::core::HealthModule::OnStaticHitEvent.Add(
        this, [this](int damage, glm::vec3 position, bool critical, eng::Object& source) {
            HandleHealthModuleHit(damage, position, critical, source);
        }));
}

GameWorldCanvasManager::MessageData GameWorldCanvasManager::HitMessage(int damage, bool isCritical,
                                                                       eng::Object& source) {
    // Values follow the field order of MessageData. A critical 37 gives "37" at size 20 in red.
    return {std::to_string(damage), isCritical ? CriticalFontSize : NormalFontSize,
            isCritical ? glm::vec4(1, 0, 0, 1) : glm::vec4(1, 1, 1, 1), &source};
}

void GameWorldCanvasManager::HandleHealthModuleHit(int damage, glm::vec3 position, bool isCritical,
                                                   eng::Object& source) {
    if (!layerMask.Contains(source.Layer())) return;
    CreateMessage(position, HitMessage(damage, isCritical, source), 0);
}

void GameWorldCanvasManager::CreateMessage(glm::vec3 position, MessageData data, float delay) {
    StartRoutine(ShowLater(position, std::move(data), delay));
}

// Parameters are taken by value because the routine resumes after its caller has returned;
// references could dangle by then.
eng::Routine GameWorldCanvasManager::ShowLater(glm::vec3 position, MessageData data, float delay) {
    co_await eng::Seconds(delay);
    if (!pfMessage) co_return;
    eng::Object& created = GetWorld().Instantiate(*pfMessage, &Owner(), position, glm::quat(1, 0, 0, 0));
    if (auto* message = created.Get<WorldCanvasMessage>())
        message->SetData(data.Text, data.FontSize, data.Color);
}
