/*
 * Runs a particle emitter on game time: each step ages and moves the living particles, removes the
 * expired ones, then emits from bursts and a steady rate. Emission and life are separate, so a
 * stopped system keeps playing until its last particle dies. An undrawn system follows the same
 * clock but tracks only the longest remaining lifetime.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

void ParticleSystem::Awake() {
    seed ^= static_cast<std::uint32_t>(Id() * 2654435761u);
    // Read once here, so the world must provide ParticlesUndrawn before the system awakes.
    undrawn = GetWorld().Find<ParticlesUndrawn>() != nullptr;
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    playing = emitting = false;
    Clear();
}

void ParticleSystem::Update() {
    Simulate(GetWorld().DeltaTime());
}

void ParticleSystem::Play() {
    if (playing && emitting) return;
    playing = emitting = true;
    // Simulate walks the bursts with a single index and relies on this order; bursts added while
    // emitting stay unsorted until a later restart.
    std::stable_sort(emission.bursts.begin(), emission.bursts.end(),
                     [](const Burst& a, const Burst& b) { return a.time < b.time; });
    cycleTime = 0;
    rateCarry = 0;
    nextBurst = 0;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
    if (!HasParticles()) playing = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

float ParticleSystem::Random01() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    // 24 bits fit a float exactly, so the result stays below 1: the largest is 0xffffff /
    // 0x1000000.
    return static_cast<float>(seed & 0xffffffu) / static_cast<float>(0x1000000);
}

void ParticleSystem::EmitOne() {
    if (undrawn) {
        const float lifetime = std::max(main.startLifetime, 1e-4f);
        // Only the longest remaining life matters: with 0.5 s left, a new lifetime of 1 s takes
        // over and one of 0.3 s is ignored.
        if (!unheld || lifetime > unheldLifetime - unheldAge) {
            unheld = true;
            unheldAge = 0;
            unheldLifetime = lifetime;
        }
        return;
    }
    if (static_cast<int>(particles.size()) >= main.maxParticles) return;
    const float half = glm::radians(std::clamp(shape.angle, 0.0f, 180.0f));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
    // instead of crowding them at the axis.
    const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(half));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = glm::two_pi<float>() * Random01();
    const glm::vec3 localDir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    // The square root spreads points evenly by area: a draw of 0.25 gives half the radius, whose
    // disc holds a quarter of the area.
    const float r = shape.radius * std::sqrt(Random01());
    const float a = glm::two_pi<float>() * Random01();
    const glm::vec3 localPos(r * std::cos(a), 0, r * std::sin(a));

    Particle p{};
    if (main.simulateInWorldSpace) {
        p.position = Owner().TransformPoint(localPos);
        p.velocity = Owner().Rotation() * localDir * main.startSpeed;
    } else {
        p.position = localPos;
        p.velocity = localDir * main.startSpeed;
    }
    p.color = main.startColor;
    p.size = main.startSize;
    p.lifetime = std::max(main.startLifetime, 1e-4f);
    particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Most systems of a battle wait, with nothing alive, for a hit or a boost to play them.
    if (!emitting && !HasParticles()) {
        playing = false;
        return;
    }
    if (unheld) {
        unheldAge += dt;
        unheld = unheldAge < unheldLifetime;
    }
    const glm::vec3 gravity(0, -9.81f * main.gravityModifier, 0);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Comes before emission, so new particles start at age 0 and first move in the next step.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting) {
        const float start = cycleTime;
        cycleTime += dt;
        if (emission.enabled) {
            // Bursts due within this step, in time order; a looping cycle restarts them.
            for (;;) {
                while (nextBurst < emission.bursts.size() && emission.bursts[nextBurst].time <= cycleTime) {
                    Emit(emission.bursts[nextBurst].count);
                    ++nextBurst;
                }
                // With duration 1, a step from 0.9 to 1.1 wraps to 0.1 and goes round again for
                // the early bursts. A duration of 0 would never finish wrapping.
                if (!main.loop || cycleTime < main.duration || main.duration <= 0) break;
                cycleTime -= main.duration;
                nextBurst = 0;
            }
            // The fraction is carried over: 10 per second at 0.016 s adds 0.16 a step, so the
            // seventh step reaches 1.12, emits one and keeps 0.12.
            rateCarry += emission.rateOverTime * dt;
            const int whole = static_cast<int>(rateCarry);
            rateCarry -= static_cast<float>(whole);
            Emit(whole);
        }
        if (!main.loop && start + dt >= main.duration) emitting = false;
    }
    if (!emitting && !HasParticles()) playing = false;
}

}  // namespace eng
