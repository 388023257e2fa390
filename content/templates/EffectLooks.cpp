#include "content/templates/EffectLooks.h"

#include <cmath>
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

// One dust cloud for every figure of a world: each puff is emitted where the figure's feet are.
eng::ParticleSystem& DustOf(eng::World& world) {
    static eng::Ref<eng::ParticleSystem> shared;
    if (eng::ParticleSystem* ps = shared.Get(); ps && &ps->GetWorld() == &world) return *ps;
    auto& dust = world.Create("WalkDust").Add<eng::ParticleSystem>();
    dust.main.playOnAwake = false;
    dust.main.startLifetime = 0.7f;
    dust.main.startSpeed = 0.7f;
    dust.main.startSize = 0.55f;
    dust.main.startColor = {0.62f, 0.54f, 0.42f, 0.45f};
    dust.main.gravityModifier = -0.02f;
    dust.main.maxParticles = 2000;
    dust.emission.enabled = false;
    dust.shape.angle = 75;
    shared = &dust;
    return dust;
}

// A figure's shadow, and in the same component (figures carry many and are looked up often) the
// dust it raises while it walks faster than a stroll and the white flash of its meshes, fading over
// a tenth of a second, on each accepted hit.
class FigureLook : public eng::BlobShadow {
public:
    void Start() override {
        last = Owner().Position();
        if (auto* health = Get<selvane::keldwyn::core::HealthModule>())
            health->OnHitEvent.Add(this, [this] { flash = kFlashLength; });
    }
    void LateUpdate() override {
        const float dt = GetWorld().DeltaTime();
        if (dt <= 0) return;
        Dust(dt);
        if (flash > 0 || lit) Flash(dt);
    }

private:
    static constexpr float kPuffsPerSecond = 5;
    static constexpr float kFlashLength = 0.12f;
    static constexpr float kFlashStrength = 0.55f;
    struct Part {
        eng::Ref<eng::MeshRenderer> renderer;
        glm::vec4 emission;
    };

    void Dust(float dt) {
        const glm::vec3 here = Owner().Position();
        const float speed = glm::distance(here, last) / dt;
        last = here;
        if (speed < 0.6f) return;
        carry += dt * kPuffsPerSecond;
        if (carry < 1) return;
        eng::ParticleSystem& dust = DustOf(GetWorld());
        for (; carry >= 1; carry -= 1) {
            const float a =
                static_cast<float>(++puffs) * 2.39996f;  // the golden angle: spread round the feet
            dust.Owner().SetPosition(here + glm::vec3(std::cos(a), 0, std::sin(a)) * (radius * 0.5f));
            dust.Emit(1);
        }
    }
    void Flash(float dt) {
        if (!lit) {
            // What each mesh glowed with before: the flash adds to it and gives it back.
            parts.clear();
            for (eng::MeshRenderer* r : Owner().GetAllInChildren<eng::MeshRenderer>()) {
                const eng::Material* m = r->DrawnMaterial();
                parts.push_back({r, m ? m->GetColor(eng::props::kEmissionColor, glm::vec4(0, 0, 0, 1))
                                      : glm::vec4(0, 0, 0, 1)});
            }
        }
        flash -= dt;
        const float glow = flash > 0 ? flash / kFlashLength * kFlashStrength : 0;
        for (const Part& part : parts)
            if (eng::MeshRenderer* r = part.renderer.Get())
                r->Material().SetColor(eng::props::kEmissionColor,
                                       part.emission + glm::vec4(glm::vec3(glow), 0));
        lit = flash > 0;
    }

    std::vector<Part> parts;
    glm::vec3 last{0};
    float carry = 0;
    float flash = 0;
    unsigned puffs = 0;
    bool lit = false;
};

}  // namespace

void AddFigureLooks(eng::Object& figure, float radius) {
    auto& look = figure.Add<FigureLook>();
    look.radius = radius;
    look.groundY = 0.13f;  // above the paving of the lanes
}

eng::TextureRef ScorchTexture() {
    static const eng::TextureRef scorch = [] {
        constexpr int n = 64;
        eng::Texture t{"Scorch", n, n, std::vector<std::uint8_t>(n * n * 4, 255)};
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
                const float angle = std::atan2(p.y, p.x);
                // The rim wanders in and out around the mark.
                const float rim =
                    0.78f + 0.1f * std::sin(angle * 5 + 1.3f) + 0.06f * std::sin(angle * 11 + 0.4f);
                const float a = 1 - glm::smoothstep(rim * 0.35f, rim, glm::length(p));
                t.pixels[(static_cast<std::size_t>(y) * n + x) * 4 + 3] =
                    static_cast<std::uint8_t>(std::lround(glm::clamp(a, 0.0f, 1.0f) * 255));
            }
        }
        return std::make_shared<const eng::Texture>(std::move(t));
    }();
    return scorch;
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
