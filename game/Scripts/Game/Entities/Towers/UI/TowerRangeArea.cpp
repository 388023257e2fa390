/*
 * Draws a tower's reach as three concentric rings: a main band and a thin border at each edge.
 * Init or UpgradeInit sets the radii, and showing the object makes it grow from zero scale;
 * IsReady turns true only when that growth completes.
 */
#include "game/Scripts/Game/Entities/Towers/UI/TowerRangeArea.h"

namespace selvane::keldwyn::core {

namespace {

void SetRing(const eng::Ref<PolygonGenerator>& ring, float outer, float inner) {
    if (PolygonGenerator* p = ring.Get()) {
        p->polygonRadius = outer;
        p->centerRadius = inner;
    }
}

}  // namespace

void TowerRangeArea::Init(const EntitySO& e) {
    const auto min = static_cast<float>(e.minAttackRange);
    const auto max = static_cast<float>(e.maxAttackRange);
    SetRing(mainArea, max, min);
    // With a range of 2 to 10, the main band spans 2 to 10 and the borders 2 to 2.5 and 9.5 to 10.
    SetRing(minBorderArea, min + BorderWidth, min);
    SetRing(maxBorderArea, max, max - BorderWidth);
}

void TowerRangeArea::UpgradeInit(const EntitySO& current, const EntitySO& next) {
    const auto cur = static_cast<float>(current.maxAttackRange);
    const auto max = static_cast<float>(next.maxAttackRange);
    // Going from a maximum of 8 to 10, the band spans 8 to 9.5, with borders at 8 to 8.5 and 9 to
    // 9.5.
    SetRing(mainArea, max - BorderWidth, cur);
    SetRing(minBorderArea, cur + BorderWidth, cur);
    SetRing(maxBorderArea, max - BorderWidth, max - 2 * BorderWidth);
}

void TowerRangeArea::OnEnable() {
    eng::Object& ring = Owner();
    const glm::vec3 at = ring.Position();
    ring.SetPosition({at.x, Height, at.z});
    ring.SetLocalScale(glm::vec3(0.0f));
    isReady = false;
    // An earlier tween must stop first, or two would drive the same scale.
    grow.Kill();
    grow = eng::TweenManager::Of(GetWorld())
               .To([&ring] { return ring.LocalScale().x; },
                   [&ring](float s) { ring.SetLocalScale(glm::vec3(s)); }, 1.0f, GrowDuration)
               .SetEase(eng::Ease::OutBack)
               .SetUpdate(true)
               .SetTarget(&ring)
               .OnComplete([this] { isReady = true; });
}

void TowerRangeArea::OnDisable() {
    isReady = false;
    grow.Kill();
}

}  // namespace selvane::keldwyn::core
