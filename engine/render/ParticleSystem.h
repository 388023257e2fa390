#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Provided by a world that nothing ever draws (a battle simulated without a window): particles are
// only looks, so its systems created afterwards hold none. Their clocks still run as they would
// with particles: emission, bursts, and how long the last particle emitted would live, which is
// what IsAlive and IsPlaying answer from (no cap of maxParticles applies to it).
struct ParticlesUndrawn {};

// Billboard particles simulated in game time: a continuous rate and bursts, emitted in a cone
// around the object's up axis.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float lifetime;
    };

private:
    // What each frame reads first, at the front where the world's step has already asked for it:
    // most systems of a battle are idle, and an idle one reads nothing else.
    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    bool undrawn = false;  // in a world nobody draws
    bool unheld = false;   // there, the longest-lived particle that was not made is still alive

public:
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };
    struct MainModule {
        float duration = 1;
        bool loop = true;
        float startLifetime = 1;
        float startSpeed = 5;
        float startSize = 0.3f;
        glm::vec4 startColor{1};
        float gravityModifier = 0;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool simulateInWorldSpace = true;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        float angle = 25;  // cone half angle in degrees; 0 emits straight up the local y axis
        float radius = 0;  // emission points spread over a disc of this radius
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    bool fadeOut = true;  // alpha falls to 0 over each particle's life

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear() {
        particles.clear();
        unheld = false;
    }
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting || HasParticles(); }
    bool IsEmitting() const { return emitting; }
    bool IsPlaying() const { return playing; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Advances the system by dt seconds (the component calls it each frame with game time).
    void Simulate(float dt);

private:
    float Random01();
    void EmitOne();
    bool HasParticles() const { return !particles.empty() || unheld; }

    float unheldAge = 0;  // as a particle ages
    float unheldLifetime = 0;
    float cycleTime = 0;
    float rateCarry = 0;
    std::size_t nextBurst = 0;
    std::uint32_t seed = 0x9e3779b9u;
};

}  // namespace eng
