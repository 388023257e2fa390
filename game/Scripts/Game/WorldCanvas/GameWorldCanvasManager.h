#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "game/Scripts/Utils/SceneSingleton.h"

// Floating damage numbers over every hit of the listed layers, and the messages of the world
// canvas, shown at a world position.
class GameWorldCanvasManager : public selvane::keldwyn::core::SceneSingleton<GameWorldCanvasManager> {
public:
    struct MessageData {
        std::string Text;
        float FontSize = 15;
        glm::vec4 Color{1.0f};
        eng::Ref<eng::Object> Source;
    };

    static constexpr float NormalFontSize = 15;
    static constexpr float CriticalFontSize = 20;

    // Set in the scene: the layers whose hits show a number.
    eng::LayerMask layerMask = eng::LayerMask::All();
    eng::TemplateRef pfMessage;

    // Listens to every health module's hits from here until it is destroyed.
    void Start() override;

    // The listener of the health modules' hit event.
    void HandleHealthModuleHit(int damage, glm::vec3 position, bool isCritical, eng::Object& source);
    // Shows the message at the position after `delay` seconds of game time (0: on a following frame).
    void CreateMessage(glm::vec3 position, MessageData data, float delay);

    // What a hit shows: its damage, larger and red when critical, else white.
    static MessageData HitMessage(int damage, bool isCritical, eng::Object& source);

private:
    eng::Routine ShowLater(glm::vec3 position, MessageData data, float delay);

    eng::ScopedConnections hitListener;
};
