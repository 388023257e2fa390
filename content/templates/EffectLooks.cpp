#include "content/templates/EffectLooks.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Game/Entities/Modules/Damage/HealthModule.h"

namespace content {

namespace {

// Puffs of dust behind a figure that moves faster than a stroll.
class WalkDust : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> dust;

    void Start() override { last = Owner().Position(); }
    void LateUpdate() override {
        const float dt = GetWorld().DeltaTime();
        const glm::vec3 here = Owner().Position();
        const float speed = dt > 0 ? glm::distance(here, last) / dt : 0;
        last = here;
        eng::ParticleSystem* ps = dust.Get();
        if (!ps || dt <= 0 || speed < 0.6f) return;
        carry += dt * kPuffsPerSecond;
        for (; carry >= 1; carry -= 1)
            ps->Emit(1);
    }

private:
    static constexpr float kPuffsPerSecond = 5;
    glm::vec3 last{0};
    float carry = 0;
};

// On each accepted hit the figure's meshes glow white, fading over a tenth of a second.
class HitFlash : public eng::Component {
public:
    void Start() override {
        if (auto* health = Get<selvane::keldwyn::core::HealthModule>())
            health->OnHitEvent.Add(this, [this] { left = kLength; });
    }
    void LateUpdate() override {
        if (left <= 0 && !lit) return;
        left -= GetWorld().DeltaTime();
        if (!lit) {
            // What each mesh glowed with before: the flash adds to it and gives it back.
            parts.clear();
            for (eng::MeshRenderer* r : Owner().GetAllInChildren<eng::MeshRenderer>()) {
                const eng::Material* m = r->DrawnMaterial();
                parts.push_back({r, m ? m->GetColor(eng::props::kEmissionColor, glm::vec4(0, 0, 0, 1))
                                      : glm::vec4(0, 0, 0, 1)});
            }
        }
        const float glow = left > 0 ? left / kLength * kStrength : 0;
        for (const Part& part : parts)
            if (eng::MeshRenderer* r = part.renderer.Get())
                r->Material().SetColor(eng::props::kEmissionColor,
                                       part.emission + glm::vec4(glm::vec3(glow), 0));
        lit = left > 0;
    }

private:
    static constexpr float kLength = 0.12f;
    static constexpr float kStrength = 0.55f;
    struct Part {
        eng::Ref<eng::MeshRenderer> renderer;
        glm::vec4 emission;
    };
    std::vector<Part> parts;
    float left = 0;
    bool lit = false;
};

}  // namespace

void AddFigureLooks(eng::Object& figure, float radius) {
    auto& shadow = figure.Add<eng::BlobShadow>();
    shadow.radius = radius;
    shadow.groundY = 0.13f;  // above the paving of the lanes
    eng::Object& feet = figure.GetWorld().Create("Dust", &figure);
    auto& dust = feet.Add<eng::ParticleSystem>();
    dust.main.playOnAwake = false;
    dust.main.startLifetime = 0.7f;
    dust.main.startSpeed = 0.7f;
    dust.main.startSize = 0.55f;
    dust.main.startColor = {0.62f, 0.54f, 0.42f, 0.45f};
    dust.main.gravityModifier = -0.02f;
    dust.main.maxParticles = 8;
    dust.emission.enabled = false;
    dust.shape.angle = 75;
    dust.shape.radius = radius * 0.5f;
    figure.Add<WalkDust>().dust = &dust;
    figure.Add<HitFlash>();
}

void AddProjectileTrail(eng::Object& projectile, glm::vec4 colour, float width, float seconds) {
    auto& trail = projectile.Add<eng::TrailRenderer>();
    trail.startColor = colour;
    trail.endColor = glm::vec4(glm::vec3(colour), 0);
    trail.startWidth = width;
    trail.endWidth = width * 0.2f;
    trail.time = seconds;
}

}  // namespace content
